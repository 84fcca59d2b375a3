/*
 * Connects a processor's start and finish events to a visual scripting trigger. Enabling stores
 * the trigger's object as args, resolves the processor and subscribes Execute; disabling removes
 * that subscription through the cached processor and token. The derived classes only choose which
 * event Source returns.
 */
#include "Behavior/Runtime/VisualScripting/EventProcessor.h"

#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Properties/ParameterAccess.h"
#include "Framework/VisualScripting/Trigger.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Behavior
{
    TEventProcessor::TEventProcessor() : m_Processor(Common::GetGameObjectInstance::Create()) {}

    // A trigger is disabled before it is destroyed, but an event dropped any other way must not leave
    // its callback on a live processor.
    TEventProcessor::~TEventProcessor() { Unregister(); }

    void TEventProcessor::OnEnable(VisualScripting::Trigger& trigger)
    {
        Event::OnEnable(trigger);
        // Must be set before Register, which resolves the processor property with these args.
        m_Args = Common::Args(&trigger.GetGameObject());
        Register();
    }

    void TEventProcessor::OnDisable(VisualScripting::Trigger& trigger)
    {
        Event::OnDisable(trigger);
        Unregister();
    }

    void TEventProcessor::Serialize(Engine::Archive& ar)
    {
        Event::Serialize(ar);
        ar("m_Processor", m_Processor);
    }

    void TEventProcessor::Register()
    {
        Unregister();
        Processor* processor = ResolveProcessor(m_Processor, m_Args);
        // Assigned even when null, so that a processor from an earlier enable does not stay
        // cached.
        m_ProcessorCache = Engine::Ref<Processor>(processor);
        if (!processor) return;
        // The token is the only handle for removing this callback later.
        m_Token = Source(*processor).Subscribe([this] { Execute(); });
    }

    void TEventProcessor::Unregister()
    {
        // The processor's event dies with the processor, and the callback with it.
        if (Processor* processor = m_ProcessorCache.Get(); processor && m_Token) Source(*processor).Unsubscribe(*m_Token);
        // Cleared even if the processor is gone, so an old token is never used on another
        // processor's event.
        m_Token.reset();
    }

    void TEventProcessor::Execute()
    {
        Processor* processor = m_ProcessorCache.Get();
        VisualScripting::Trigger* trigger = GetTrigger();
        if (!processor || !trigger) return;
        trigger->Run(&processor->GetGameObject());
    }

    Engine::Event<>& EventProcessorStart::Source(Processor& processor) const { return processor.EventStart; }

    Engine::Event<>& EventProcessorFinish::Source(Processor& processor) const { return processor.EventFinish; }
}
