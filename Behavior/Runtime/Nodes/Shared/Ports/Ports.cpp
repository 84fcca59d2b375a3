/*
 * Stores a node's ports as two lists, inputs before outputs, under fixed keys.
 */
#include "Behavior/Runtime/Nodes/Shared/Ports/Ports.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Behavior
{
    void Ports::Serialize(Engine::Archive& ar)
    {
        ar("m_Inputs", m_Inputs);
        ar("m_Outputs", m_Outputs);
    }
}
