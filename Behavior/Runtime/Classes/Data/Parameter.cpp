/*
 * Formats, copies and serializes a named value; the name is handled here, before the base fields,
 * and the typed value is left to TVariable.
 */
#include "Behavior/Runtime/Classes/Data/Parameter.h"

#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

namespace Veltrane::Runtime::Behavior
{
    std::string Parameter::Title() const { return fmt::format("{}: {}", m_Name, String()); }

    std::unique_ptr<Parameter> Parameter::Copy() const { return std::make_unique<Parameter>(m_Name, CopyValue()); }

    void Parameter::Serialize(Engine::Archive& ar)
    {
        ar("m_Name", m_Name);
        TVariable::Serialize(ar);
    }
}
