/*
 * Stores the combo tree under one key, "m_Combos", both ways.
 */
#include "Melee/Runtime/DataAssets/Combos.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Melee
{
    void Combos::Serialize(Engine::Archive& ar) { ar("m_Combos", m_Combos); }
}
