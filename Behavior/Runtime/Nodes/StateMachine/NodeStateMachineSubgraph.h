#pragma once

#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"
#include "Behavior/Runtime/Nodes/StateMachine/Check.h"
#include "Behavior/Runtime/Nodes/StateMachine/TNodeStateMachine.h"

#include "Framework/VisualScripting/ConditionList.h"

#include <memory>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A state that runs another graph asset while it is current, with the same processor. It never
    // finishes by itself: a subgraph that ends is aborted and run again.
    // Stored fields after the node's: m_Check, m_Conditions, m_Graph.
    class NodeStateMachineSubgraph : public TNodeStateMachine
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::STATE_MACHINE_SUBGRAPH;

        // "{graph name}:{Id}".
        std::string ToString() const override;
        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        Graph* Subgraph() const override { return m_Graph.get(); }
        void CopyFrom(const TNode* source) override;
        // Running becomes Success, and the subgraph is aborted.
        void Cancel(Processor& processor, Graph& graph) override;
        bool TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler) override;

        // Aborts the subgraph.
        void OnExit(Processor& processor) const;

        Behavior::Check CheckMode() const noexcept { return m_Check; }
        void SetCheck(Behavior::Check check) { m_Check = check; }
        VisualScripting::ConditionList& Conditions() noexcept { return m_Conditions; }
        void SetGraph(std::shared_ptr<Graph> graph) { m_Graph = std::move(graph); }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeStateMachineSubgraph() = default;
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;
        Behavior::Ports::InputList CreateInputs() const override;
        Behavior::Ports::OutputList CreateOutputs() const override;

    private:
        Behavior::Check m_Check = Behavior::Check::EveryCycle;
        VisualScripting::ConditionList m_Conditions;
        std::shared_ptr<Graph> m_Graph;
    };
}
