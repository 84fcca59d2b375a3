/*
 * Gives ports their identifiers, stores them with their wires, and decides whether a wire may run
 * from an output port to an input port.
 */
#include "Behavior/Runtime/Nodes/Shared/Ports/TPort.h"

#include "Engine/Core/Guid.h"
#include "Engine/Serialization/Archive.h"

#include <algorithm>
#include <typeinfo>

namespace Veltrane::Runtime::Behavior
{
    TPort::TPort() : m_Id(Engine::GuidGenerator::Shared().Next()) {}

    void TPort::OnBeforeSerialize()
    {
        // Keeps an identifier that is already there, since wires name the port by it.
        if (m_Id.Value().empty()) m_Id = Connection(Engine::GuidGenerator::Shared().Next());
        RunBeforeSerialize();
    }

    void TPort::Serialize(Engine::Archive& ar) { ar("m_Id", m_Id); }

    bool TInputPort::CanConnectFrom(const TOutputPort* fromOutputPort) const
    {
        if (!fromOutputPort) return false;
        const std::vector<Connection>& wires = fromOutputPort->Connections();
        if (std::find(wires.begin(), wires.end(), Id()) != wires.end()) return false;
        const std::vector<std::type_index>& accepted = AcceptTypes();
        if (accepted.empty()) return false;
        // typeid of the dereferenced pointer gives the actual class, not TOutputPort, and the
        // comparison with the list is exact.
        return std::find(accepted.begin(), accepted.end(), std::type_index(typeid(*fromOutputPort))) != accepted.end();
    }

    void TOutputPort::Serialize(Engine::Archive& ar)
    {
        TPort::Serialize(ar);
        ar("m_Connections", m_Connections);
    }
}
