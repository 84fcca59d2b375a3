/*
 * Passes the whole parameter list to the archive as one field.
 */
#include "Behavior/Runtime/Classes/Data/Parameters.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Behavior
{
    void Parameters::Serialize(Engine::Archive& ar) { ar("m_List", m_List); }
}
