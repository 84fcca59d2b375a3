/*
 * Forwards the entry node's update and cancel to Visit and CancelWith, giving both the processor
 * and graph wrapped in a NodeAccess.
 */
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TreeSteps.h"

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/BehaviorTreePorts.h"

namespace Veltrane::Runtime::Behavior
{
    Status NodeBehaviorTreeEntry::Update(Processor& processor, Graph& graph) { return Visit(NodeAccess{processor, graph}); }

    void NodeBehaviorTreeEntry::Cancel(Processor& processor, Graph& graph) { CancelWith(NodeAccess{processor, graph}); }

    // Builds a single default output, the same port class that a decorator node uses for its one
    // child.
    Behavior::Ports::OutputList NodeBehaviorTreeEntry::CreateOutputs() const
    {
        Behavior::Ports::OutputList outputs;
        outputs.push_back(std::make_unique<OutputPortBehaviorTreeDefault>());
        return outputs;
    }
}
