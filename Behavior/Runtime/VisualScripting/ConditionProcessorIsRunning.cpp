/*
 * Checks whether the processor on a configured game object reports Running. The object property is
 * stored with the condition and resolved again from the args at each check, so no processor is
 * cached between checks.
 */
#include "Behavior/Runtime/VisualScripting/ConditionProcessorIsRunning.h"

#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Properties/ParameterAccess.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Behavior
{
    ConditionProcessorIsRunning::ConditionProcessorIsRunning() : m_Processor(Common::GetGameObjectInstance::Create()) {}

    std::string ConditionProcessorIsRunning::Title() const { return m_Processor.String() + " is Running"; }

    void ConditionProcessorIsRunning::Serialize(Engine::Archive& ar)
    {
        Condition::Serialize(ar);
        ar("m_Processor", m_Processor);
    }

    bool ConditionProcessorIsRunning::Run(const Common::Args& args) const
    {
        const Processor* processor = ResolveProcessor(m_Processor, args);
        // The null test must come first, since Status is called through the pointer.
        return processor && processor->Status() == Status::Running;
    }
}
