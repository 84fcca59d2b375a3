/*
 * Holds the accept lists that TInputPort::CanConnectFrom searches, and the stored form of the two
 * state machine ports whose side can change.
 */
#include "Behavior/Runtime/Nodes/Shared/Ports/ActionPlanPorts.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/BehaviorTreePorts.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/StateMachinePorts.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Behavior
{
    const std::vector<std::type_index> InputPortBehaviorTreeDefault::ACCEPT_TYPES{
        typeid(OutputPortBehaviorTreeDefault), typeid(OutputPortBehaviorTreeComposite)};

    // Multiple and Single ports may be joined in either mix, so both state machine inputs list the
    // same two outputs.
    const std::vector<std::type_index> InputPortStateMachineMultiple::ACCEPT_TYPES{
        typeid(OutputPortStateMachineMultiple), typeid(OutputPortStateMachineSingle)};

    const std::vector<std::type_index> InputPortStateMachineSingle::ACCEPT_TYPES{
        typeid(OutputPortStateMachineMultiple), typeid(OutputPortStateMachineSingle)};

    const std::vector<std::type_index> InputPortActionPlanPreConditions::ACCEPT_TYPES{
        typeid(OutputPortActionPlanPreConditions)};

    const std::vector<std::type_index> InputPortActionPlanPostConditions::ACCEPT_TYPES{
        typeid(OutputPortActionPlanPostConditions)};

    void InputPortStateMachineSingle::Serialize(Engine::Archive& ar)
    {
        // The base handles m_Id, the name that wires refer to; without this call it would not be
        // stored.
        TInputPort::Serialize(ar);
        ar("m_Position", m_Position);
    }

    void OutputPortStateMachineSingle::Serialize(Engine::Archive& ar)
    {
        // The base covers both m_Id and m_Connections, so the wires are stored by this call.
        TOutputPort::Serialize(ar);
        ar("m_Position", m_Position);
    }
}
