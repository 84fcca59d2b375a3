#pragma once

#include "Behavior/Runtime/Classes/Beliefs/Beliefs.h"
#include "Behavior/Runtime/Nodes/ActionPlan/TNodeActionPlan.h"
#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // The beliefs a task requires, wired from the task's pre-conditions port. Never planned.
    // Stored field after the node's: m_Beliefs.
    class NodeActionPlanPreConditions : public TNodeActionPlan
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::ACTION_PLAN_PRE_CONDITIONS;

        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        void CopyFrom(const TNode* source) override;
        const Behavior::Beliefs* Beliefs() const override { return &m_Beliefs; }
        Behavior::Beliefs& EditBeliefs() noexcept { return m_Beliefs; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeActionPlanPreConditions() = default;
        friend struct NodeFactory;

        Status Update(Processor&, Graph&) override { return Status::Success; }
        Behavior::Ports::InputList CreateInputs() const override;

    private:
        Behavior::Beliefs m_Beliefs;
    };

    // The beliefs a task makes true or false, wired from the task's post-conditions port. Never planned.
    // Stored field after the node's: m_Beliefs.
    class NodeActionPlanPostConditions : public TNodeActionPlan
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::ACTION_PLAN_POST_CONDITIONS;

        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        void CopyFrom(const TNode* source) override;
        const Behavior::Beliefs* Beliefs() const override { return &m_Beliefs; }
        Behavior::Beliefs& EditBeliefs() noexcept { return m_Beliefs; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeActionPlanPostConditions() = default;
        friend struct NodeFactory;

        Status Update(Processor&, Graph&) override { return Status::Success; }
        Behavior::Ports::InputList CreateInputs() const override;

    private:
        Behavior::Beliefs m_Beliefs;
    };
}
