#pragma once

#include "Behavior/Runtime/Nodes/ActionPlan/TNodeActionPlanTask.h"
#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Behavior
{
    // A task that runs another graph asset with the same processor; fails without one.
    // Stored field after the task's: m_Graph.
    class NodeActionPlanTaskSubgraph : public TNodeActionPlanTask
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::ACTION_PLAN_SUBGRAPH;

        // "{graph name}:{Id}".
        std::string ToString() const override;
        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        Graph* Subgraph() const override { return m_Graph.get(); }
        void CopyFrom(const TNode* source) override;
        // The base cancel, then the subgraph is aborted.
        void Cancel(Processor& processor, Graph& graph) override;
        // The humanized asset name, or "Graph".
        std::string Name() const override;

        void SetGraph(std::shared_ptr<Graph> graph) { m_Graph = std::move(graph); }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeActionPlanTaskSubgraph() = default;
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;

    private:
        std::shared_ptr<Graph> m_Graph;
    };
}
