/*
 * Converts a text property to a number and hands it to a number setter, all within one call. The
 * parse follows the current culture, so the same text can give different numbers on different
 * devices.
 */
#include "ScriptingNodes/Instructions/Math/Text/InstructionTextToNumber.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Device/Culture.h"
#include "Engine/Serialization/Archive.h"

#include <optional>

using Veltrane::Runtime::Common::Args;

Engine::Task InstructionTextToNumber::Run(Args args)
{
    const std::optional<double> parsed = Engine::Culture::Current().ParseNumber(m_Text.Get(args));
    if (!parsed)
        Engine::Log::Error(Engine::Text::Format("Instruction Text To Number: Conversion error of value {0}. Result is set to 0",
                                                m_Text.Get(args)));
    // Reached on failure too: the 0 replaces any earlier number, so a stale result can't pass for
    // a new one.
    m_Number.Set(parsed.value_or(0.0), args);
    return Completed();
}

std::string InstructionTextToNumber::Title() const
{
    return Engine::Text::Format("Convert text {0} to number {1}", m_Text.String(), m_Number.String());
}

void InstructionTextToNumber::Serialize(Engine::Archive& ar)
{
    Instruction::Serialize(ar);
    ar("m_Text", m_Text);
    ar("m_Number", m_Number);
}
