/*
 * Lets a whole graph act as one leaf of a behavior tree. An update answers at once for a missing
 * graph or a finished node, and otherwise lets the conditions decide between running the graph and
 * the stop rule of the base class. Cancelling settles the node's own status first and then aborts
 * the graph.
 */
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeSubgraph.h"
#include "Behavior/Runtime/Nodes/Shared/Conditions.h"

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/BehaviorTreePorts.h"

#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

namespace Veltrane::Runtime::Behavior
{
    std::string NodeBehaviorTreeSubgraph::ToString() const
    {
        return fmt::format("{}:{}", Graph::NameOf(m_Graph.get()), Id().String());
    }

    Status NodeBehaviorTreeSubgraph::Update(Processor& processor, Graph& graph)
    {
        // Tested before the conditions, so a node without a graph succeeds even when they do not
        // hold.
        if (!m_Graph) return Status::Success;
        const Status status = GetStatus(processor);
        if (IsFinished(status)) return status;
        if (ConditionsHold(m_Conditions, processor.Args())) return m_Graph->Run(processor);
        // With WhenComplete, a Running node still gives its graph this tick; if the graph then
        // answers Success, the node nevertheless cancels itself and answers Failure.
        return ConditionsFailed(processor, graph, m_Stop, [&] { return m_Graph->Run(processor); });
    }

    void NodeBehaviorTreeSubgraph::Cancel(Processor& processor, Graph& graph)
    {
        TNodeBehaviorTree::Cancel(processor, graph);
        if (m_Graph) m_Graph->Abort(processor);
    }

    void NodeBehaviorTreeSubgraph::CopyFrom(const TNode* source)
    {
        const auto* other = dynamic_cast<const NodeBehaviorTreeSubgraph*>(source);
        // A null source, or one of another class, leaves this node unchanged.
        if (!other) return;
        m_Stop = other->m_Stop;
        m_Conditions = other->m_Conditions;
        // Copies the pointer, so both nodes refer to the same graph object.
        m_Graph = other->m_Graph;
    }

    void NodeBehaviorTreeSubgraph::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Stop", m_Stop);
        ar("m_Conditions", m_Conditions);
        ar("m_Graph", m_Graph);
    }

    Behavior::Ports::InputList NodeBehaviorTreeSubgraph::CreateInputs() const
    {
        Behavior::Ports::InputList inputs;
        inputs.push_back(std::make_unique<InputPortBehaviorTreeDefault>());
        return inputs;
    }
}
