#include "Behavior/Runtime/VisualScripting/InstructionProcessorUpdate.h"

#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Properties/ParameterAccess.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Behavior
{
    InstructionProcessorUpdate::InstructionProcessorUpdate() : m_Processor(Common::GetGameObjectInstance::Create()) {}

    Engine::Task InstructionProcessorUpdate::Run(Common::Args args)
    {
        Processor* processor = ResolveProcessor(m_Processor, args);
        if (processor && processor->UpdateMode() == UpdateTime::Manual) processor->Tick();
        return Completed();
    }

    std::string InstructionProcessorUpdate::Title() const { return "Update " + m_Processor.String(); }

    void InstructionProcessorUpdate::Serialize(Engine::Archive& ar)
    {
        Instruction::Serialize(ar);
        ar("m_Processor", m_Processor);
    }
}
