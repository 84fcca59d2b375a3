/*
 * Declares the leaf through which one graph runs inside another. The node holds only its settings:
 * the graph, the conditions and the stop mode. Its status is read through the processor at each
 * update, and the conditions are checked again on every update until the node has finished.
 */
#pragma once

#include "Behavior/Runtime/Nodes/BehaviorTree/Stop.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TNodeBehaviorTree.h"
#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"

#include "Framework/VisualScripting/ConditionList.h"

#include <memory>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A leaf that runs another graph asset, of any kind, with the same processor (so in the same
    // runtime data). Stored fields after the node's: m_Stop, m_Conditions, m_Graph.
    class NodeBehaviorTreeSubgraph : public TNodeBehaviorTree
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::BEHAVIOR_TREE_SUBGRAPH;

        // "{graph name}:{Id}".
        std::string ToString() const override;
        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        // Null while no graph is set; the pointer does not pass on ownership.
        Graph* Subgraph() const override { return m_Graph.get(); }
        void CopyFrom(const TNode* source) override;
        void Cancel(Processor& processor, Graph& graph) override;

        Behavior::Stop StopMode() const noexcept { return m_Stop; }
        void SetStop(Behavior::Stop stop) { m_Stop = stop; }
        VisualScripting::ConditionList& Conditions() noexcept { return m_Conditions; }
        // Null is accepted: the update then answers Success and the cancel has no graph to abort.
        void SetGraph(std::shared_ptr<Graph> graph) { m_Graph = std::move(graph); }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeBehaviorTreeSubgraph() = default;
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;
        Behavior::Ports::InputList CreateInputs() const override;

    private:
        // By default, failing conditions end a running graph on the same tick, without running it
        // again.
        Behavior::Stop m_Stop = Behavior::Stop::Immediately;
        VisualScripting::ConditionList m_Conditions;
        // Shared ownership keeps the graph alive as long as this node refers to it.
        std::shared_ptr<Graph> m_Graph;
    };
}
