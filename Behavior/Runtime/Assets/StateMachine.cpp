/*
 * Drives a graph as a machine with one current node, found again on each call through the
 * identifier held in the enter node's runtime value. Run executes that node, or the enter node
 * when no identifier leads to one, then takes its answer from the exit node's status alone. Abort
 * finds the current node the same way and cancels it. Reset builds the two-node layout whose list
 * positions Run, Abort and Validate depend on.
 */
#include "Behavior/Runtime/Assets/StateMachine.h"

#include "Behavior/Runtime/Classes/Data/Values/ValueStateMachineEnter.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineEnter.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineExit.h"

#include "Engine/Serialization/TypeRegistry.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace Veltrane::Runtime::Behavior
{
    Status StateMachine::Run(Processor& processor)
    {
        Compile();
        const NodeList& nodes = Nodes();
        // A machine of one node has no exit to reach: it is treated as an empty one.
        if (nodes.size() <= INDEX_EXIT) return Status::Success;

        // The enter node stays chosen when there is no value, no identifier, or an identifier for
        // which GetFromNodeId gives null.
        TNode* node = nodes[INDEX_ENTER].get();
        {
            // Released before the node runs, so that the node can renew the value in place.
            std::shared_ptr<ValueStateMachineEnter> enter = node->GetValue<ValueStateMachineEnter>(processor);
            if (enter && !(enter->CurrentNodeId() == Engine::IdString()))
                if (TNode* current = GetFromNodeId(enter->CurrentNodeId())) node = current;
        }
        // The result of this call is dropped: a current node that fails still leaves the machine
        // Running until the exit node's status is Success.
        node->Run(processor, *this);
        return nodes[INDEX_EXIT]->GetStatus(processor) == Status::Success ? Status::Success : Status::Running;
    }

    void StateMachine::Abort(Processor& processor)
    {
        Compile();
        const NodeList& nodes = Nodes();
        if (nodes.empty()) return;
        std::shared_ptr<ValueStateMachineEnter> enter = nodes[INDEX_ENTER]->GetValue<ValueStateMachineEnter>(processor);
        // Unlike Run, this does not fall back to the enter node: with nothing current there is
        // nothing to cancel.
        if (!enter || enter->CurrentNodeId() == Engine::IdString()) return;
        if (TNode* current = GetFromNodeId(enter->CurrentNodeId())) current->Cancel(processor, *this);
    }

    void StateMachine::Reset()
    {
        Nodes().clear();
        std::unique_ptr<NodeStateMachineEnter> enter = NodeFactory::Create<NodeStateMachineEnter>();
        enter->SetPosition(ENTER_POSITION);
        std::unique_ptr<NodeStateMachineExit> exit = NodeFactory::Create<NodeStateMachineExit>();
        exit->SetPosition(EXIT_POSITION);
        // Enter must be pushed before exit, because INDEX_ENTER is 0 and INDEX_EXIT is 1.
        Nodes().push_back(std::move(enter));
        Nodes().push_back(std::move(exit));
    }

    void StateMachine::Validate() const
    {
        const NodeList& nodes = Nodes();
        // A machine without nodes answers Success and ignores Abort; one with nodes must start right.
        if (nodes.empty()) return;
        // With INDEX_EXIT at 1, this refuses a single node. It must come before the type checks,
        // which index both positions.
        if (nodes.size() <= INDEX_EXIT)
            throw std::runtime_error(fmt::format(
                "/m_Nodes: a state machine needs its enter node first and its exit node second, got {} node{}",
                nodes.size(), nodes.size() == 1 ? "" : "s"));
        // typeid compares exact classes, so a class derived from NodeStateMachineEnter is refused
        // as well.
        if (typeid(*nodes[INDEX_ENTER]) != typeid(NodeStateMachineEnter))
            throw std::runtime_error(fmt::format("/m_Nodes/{}: expected the enter node (NodeStateMachineEnter), got {}",
                                                 INDEX_ENTER, Engine::TypeRegistry::NameOf(typeid(*nodes[INDEX_ENTER]))));
        if (typeid(*nodes[INDEX_EXIT]) != typeid(NodeStateMachineExit))
            throw std::runtime_error(fmt::format("/m_Nodes/{}: expected the exit node (NodeStateMachineExit), got {}",
                                                 INDEX_EXIT, Engine::TypeRegistry::NameOf(typeid(*nodes[INDEX_EXIT]))));
    }
}
