/*
 * Supplies what the state machine nodes share: cancelling, recording which node is current, trying
 * a node's wires and tracking the path of a transition. Status, current node and path are all
 * reached through the processor. TryTransitions and the targets' TryRun can call one another in
 * turn, while PathScope marks the nodes being passed.
 */
#include "Behavior/Runtime/Nodes/StateMachine/TNodeStateMachine.h"

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueStateMachineEnter.h"

#include <algorithm>
#include <memory>

namespace Veltrane::Runtime::Behavior
{
    void TNodeStateMachine::Cancel(Processor& processor, Graph&)
    {
        if (GetStatus(processor) == Status::Running) SetStatus(processor, Status::Success);
    }

    void TNodeStateMachine::SetAsCurrentIndex(Processor& processor, Graph& graph) const
    {
        // The first node of the graph is taken as the enter node, whose stored value holds the
        // current id; without it nothing is recorded.
        if (graph.Nodes().empty() || !graph.Nodes().front()) return;
        const TNode& enter = *graph.Nodes().front();
        RuntimeData& data = processor.RuntimeData();
        std::shared_ptr<ValueStateMachineEnter> value = ReuseUnshared(data.GetValue<ValueStateMachineEnter>(enter));
        value->SetCurrentNodeId(Id());
        data.SetValue(enter, value);
    }

    bool TNodeStateMachine::TryTransitions(Processor& processor, Graph& graph, const BeforeRunHandle& handler) const
    {
        const Wires wires = Children(graph);
        for (size_t wire = 0; wire < wires.Size(); ++wire)
        {
            auto* target = dynamic_cast<TNodeStateMachine*>(wires[wire]);
            if (!target) continue;
            if (target->TryRun(processor, graph, handler)) return true;
        }
        return false;
    }

    size_t TNodeStateMachine::TimesOnPath(Processor& processor) const
    {
        const std::vector<const TNode*>& path = processor.RuntimeData().TransitionPath();
        return static_cast<size_t>(std::count(path.begin(), path.end(), this));
    }

    TNodeStateMachine::PathScope::PathScope(Processor& processor, const TNode* node)
        : m_Path(processor.RuntimeData().TransitionPath())
    {
        m_Path.push_back(node);
    }

    // Removes the last entry, whichever it is, so scopes must end in the reverse order of their
    // start.
    TNodeStateMachine::PathScope::~PathScope() { m_Path.pop_back(); }
}
