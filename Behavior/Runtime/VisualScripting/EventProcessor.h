#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/VisualScripting/Event.h"
#include "Engine/Events/Event.h"
#include "Engine/Scene/Ref.h"

#include <optional>

namespace Veltrane::Runtime::Behavior
{
    class Processor;

    // Runs its trigger, with the processor's object as the target, when one of the processor's
    // events is raised. The processor is resolved when the trigger is enabled (re-enable to see a new
    // one); the callback is always removed from the processor cached before, so it is never attached
    // twice. A destroyed processor reads as none.
    //
    // Stored field: m_Processor (an object instance property holding no object).
    class TEventProcessor : public VisualScripting::Event
    {
    public:
        TEventProcessor();
        ~TEventProcessor() override;

        void OnEnable(VisualScripting::Trigger& trigger) override;
        void OnDisable(VisualScripting::Trigger& trigger) override;
        void Serialize(Engine::Archive& ar) override;

        void SetProcessor(Common::PropertyGetGameObject processor) { m_Processor = std::move(processor); }
        // The processor found at the last enable; null without one or once destroyed.
        Processor* CachedProcessor() const { return m_ProcessorCache.Get(); }

    protected:
        virtual Engine::Event<>& Source(Processor& processor) const = 0;

    private:
        void Register();
        void Unregister();
        void Execute();

        Common::PropertyGetGameObject m_Processor;
        Common::Args m_Args;
        Engine::Ref<Processor> m_ProcessorCache;
        std::optional<Engine::EventToken> m_Token;
    };

    // "On Processor Start": the processor starts a new execution of its graph.
    class EventProcessorStart : public TEventProcessor
    {
    protected:
        Engine::Event<>& Source(Processor& processor) const override;
    };

    // "On Processor Finish": an iteration ended with the graph no longer running.
    class EventProcessorFinish : public TEventProcessor
    {
    protected:
        Engine::Event<>& Source(Processor& processor) const override;
    };
}
