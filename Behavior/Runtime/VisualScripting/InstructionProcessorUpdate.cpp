/*
 * Gives a processor one iteration on request: Run resolves the stored property against the call's
 * arguments, refuses with a reason when that yields no processor or one whose update mode is not
 * Manual, and otherwise ticks it and completes within the same call.
 */
#include "Behavior/Runtime/VisualScripting/InstructionProcessorUpdate.h"

#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Properties/ParameterAccess.h"
#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

#include <string>

namespace Veltrane::Runtime::Behavior
{
    InstructionProcessorUpdate::InstructionProcessorUpdate() : m_Processor(Common::GetGameObjectInstance::Create()) {}

    Engine::Task InstructionProcessorUpdate::Run(Common::Args args)
    {
        Processor* processor = ResolveProcessor(m_Processor, args);
        if (!processor) return Refuse(args, "no processor");
        if (processor->UpdateMode() != UpdateTime::Manual)
        {
            // A mode without a name comes back as an empty string, so the message falls back on
            // its number: an unnamed value 7 would read "the processor's update is 7, not Manual".
            const std::string_view mode = Engine::EnumToString(processor->UpdateMode());
            return Refuse(args, fmt::format("the processor's update is {}, not Manual",
                                            mode.empty() ? std::to_string(static_cast<int32_t>(processor->UpdateMode()))
                                                         : std::string(mode)));
        }
        processor->Tick();
        return Completed();
    }

    std::string InstructionProcessorUpdate::Title() const { return "Update " + m_Processor.String(); }

    void InstructionProcessorUpdate::Serialize(Engine::Archive& ar)
    {
        Instruction::Serialize(ar);
        ar("m_Processor", m_Processor);
    }
}
