#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/VisualScripting/Instruction.h"

#include <string>

namespace Veltrane::Runtime::Behavior
{
    // One iteration of a processor whose update mode is Manual; nothing in the other modes or without a
    // processor. Finishes at once.
    // Stored field: m_Processor (an object instance property holding no object).
    class InstructionProcessorUpdate : public VisualScripting::Instruction
    {
    public:
        InstructionProcessorUpdate();

        Engine::Task Run(Common::Args args) override;
        // "Update {processor}".
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;

        void SetProcessor(Common::PropertyGetGameObject processor) { m_Processor = std::move(processor); }

    private:
        Common::PropertyGetGameObject m_Processor;
    };
}
