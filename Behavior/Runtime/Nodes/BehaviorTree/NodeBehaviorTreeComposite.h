#pragma once

#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/TComposite.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Stop.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TNodeBehaviorTree.h"
#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"

#include "Framework/VisualScripting/ConditionList.h"

#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // Branches into many children, in wire order, and runs them by its composite while its conditions
    // hold. Stored fields after the node's: m_Stop, m_Conditions, m_Composite.
    class NodeBehaviorTreeComposite : public TNodeBehaviorTree
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::BEHAVIOR_TREE_COMPOSITE;

        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        void CopyFrom(const TNode* source) override;
        void Cancel(Processor& processor, Graph& graph) override;

        Behavior::Stop StopMode() const noexcept { return m_Stop; }
        void SetStop(Behavior::Stop stop) { m_Stop = stop; }
        VisualScripting::ConditionList& Conditions() noexcept { return m_Conditions; }
        const TComposite* Composite() const noexcept { return m_Composite.get(); }
        void SetComposite(std::unique_ptr<TComposite> composite)
        {
            m_Composite = std::move(composite);
            RefreshPassKind();
        }

        void Serialize(Engine::Archive& ar) override;

        // The cancel over either access of TreeAccess.h.
        template <class A>
        void CancelWith(const A& access);

    protected:
        NodeBehaviorTreeComposite();
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;
        Behavior::Ports::InputList CreateInputs() const override;
        Behavior::Ports::OutputList CreateOutputs() const override;
        // A built-in selector or sequence (exactly of its class) gets its own kind.
        void RefreshPassKind() override;

    private:
        // Update of a node with conditions, or without a composite.
        Status UpdateConditioned(Processor& processor, Graph& graph);

        Behavior::Stop m_Stop = Behavior::Stop::Immediately;
        VisualScripting::ConditionList m_Conditions;
        std::unique_ptr<TComposite> m_Composite;
    };
}
