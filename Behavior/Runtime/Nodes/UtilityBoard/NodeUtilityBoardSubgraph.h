#pragma once

#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/TNodeUtilityBoard.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Behavior
{
    // Runs another graph asset with the same processor while chosen. Without a graph it counts as a
    // subgraph that has just finished.
    // Stored field after the utility-board node's: m_Graph.
    class NodeUtilityBoardSubgraph : public TNodeUtilityBoard
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::UTILITY_BOARD_SUBGRAPH;

        // "{graph name}:{Id}".
        std::string ToString() const override;
        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        Graph* Subgraph() const override { return m_Graph.get(); }
        void CopyFrom(const TNode* source) override;
        // The base cancel; then the subgraph is aborted.
        void Cancel(Processor& processor, Graph& graph) override;
        std::shared_ptr<IValueWithScore> RequireData(Processor& processor) const override;

        void SetGraph(std::shared_ptr<Graph> graph) { m_Graph = std::move(graph); }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeUtilityBoardSubgraph() = default;
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;

    private:
        std::shared_ptr<Graph> m_Graph;
    };
}
