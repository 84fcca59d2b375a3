#pragma once

#include "Behavior/Runtime/Nodes/BehaviorTree/Stop.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TreeAccess.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

namespace Veltrane::Runtime::Behavior
{
    // Base of the behavior-tree nodes.
    class TNodeBehaviorTree : public TNode
    {
    public:
        // A Running node is stored as Failure; any other status is kept. The node classes then cancel
        // what they run, whatever its status.
        // Inline, as every node class calls it first and a tick cancels nodes often.
        void Cancel(Processor& processor, Graph& graph) override { CancelOwn(NodeAccess{processor, graph}, *this); }

    protected:
        TNodeBehaviorTree() = default;

        // The rule of a conditioned node whose conditions do not hold: with WhenComplete, a node that
        // is Running keeps working (`keepWorking`) and answers Running while that does; in every other
        // case the node cancels itself and answers Failure.
        template <class F>
        Status ConditionsFailed(Processor& processor, Graph& graph, Stop stop, F&& keepWorking)
        {
            if (IsWhenComplete(stop) && GetStatus(processor) == Status::Running)
            {
                const Status working = keepWorking();
                if (working == Status::Running) return Status::Running;
            }
            Cancel(processor, graph);
            return Status::Failure;
        }
    };
}
