#pragma once

#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"
#include "Behavior/Runtime/Nodes/StateMachine/TNodeStateMachine.h"

namespace Veltrane::Runtime::Behavior
{
    // Where a machine starts: run at every iteration until one of its transitions is taken. It never
    // becomes current itself, and no wire leads to it.
    class NodeStateMachineEnter : public TNodeStateMachine
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::STATE_MACHINE_ENTER;

        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        bool TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler) override;

    protected:
        NodeStateMachineEnter() = default;
        friend struct NodeFactory;

        // Success without a wire; otherwise Ready when a transition was taken, Running when none was.
        Status Update(Processor& processor, Graph& graph) override;
        Behavior::Ports::OutputList CreateOutputs() const override;
    };
}
