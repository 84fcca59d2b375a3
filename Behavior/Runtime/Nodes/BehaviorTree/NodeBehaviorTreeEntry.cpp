#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/BehaviorTreePorts.h"

namespace Veltrane::Runtime::Behavior
{
    Status NodeBehaviorTreeEntry::Update(Processor& processor, Graph& graph)
    {
        const Status status = GetStatus(processor);
        if (IsFinished(status)) return status;
        if (!FirstOutput()) return Status::Failure;
        if (TNode* child = FirstChild(graph)) return child->Run(processor, graph);
        return Status::Success;
    }

    void NodeBehaviorTreeEntry::Cancel(Processor& processor, Graph& graph)
    {
        TNodeBehaviorTree::Cancel(processor, graph);
        if (TNode* child = FirstChild(graph)) child->Cancel(processor, graph);
    }

    Behavior::Ports::OutputList NodeBehaviorTreeEntry::CreateOutputs() const
    {
        Behavior::Ports::OutputList outputs;
        outputs.push_back(std::make_unique<OutputPortBehaviorTreeDefault>());
        return outputs;
    }
}
