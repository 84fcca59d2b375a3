/*
 * Declares the end point of a state machine, a node that creates inputs but no outputs of its own.
 */
#pragma once

#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"
#include "Behavior/Runtime/Nodes/StateMachine/TNodeStateMachine.h"

namespace Veltrane::Runtime::Behavior
{
    // Where a machine ends: once entered it stays current and the machine answers Success.
    class NodeStateMachineExit : public TNodeStateMachine
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::STATE_MACHINE_EXIT;

        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        // Tests no conditions, so a wire to this node, once tried, is taken and the wires after it
        // are not.
        bool TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler) override;

    protected:
        NodeStateMachineExit() = default;
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;
        Behavior::Ports::InputList CreateInputs() const override;
    };
}
