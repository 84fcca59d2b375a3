#pragma once

#include "Framework/VisualScripting/Instruction.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetString.h"
#include "Framework/Properties/PropertySetters.h"

#include "Engine/Tasks/Task.h"

#include <string>

namespace Engine
{
    class Archive;
}

// Reads m_Text as a number written in the device's culture and stores it in m_Number; a text that
// is no number logs an error and stores 0. Completes at once.
//
// Stored fields, after the instruction's: m_Text (default the constant empty text) and m_Number
// (default the setter that stores nothing).
class InstructionTextToNumber : public Veltrane::Runtime::VisualScripting::Instruction
{
public:
    InstructionTextToNumber() = default;
    InstructionTextToNumber(Veltrane::Runtime::Common::PropertyGetString text,
                            Veltrane::Runtime::Common::PropertySetNumber number)
        : m_Text(std::move(text)), m_Number(std::move(number))
    {
    }

    Engine::Task Run(Veltrane::Runtime::Common::Args args) override;
    // "Convert text {0} to number {1}".
    std::string Title() const override;
    void Serialize(Engine::Archive& ar) override;

private:
    Veltrane::Runtime::Common::PropertyGetString m_Text;
    Veltrane::Runtime::Common::PropertySetNumber m_Number;
};
