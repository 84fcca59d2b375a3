#pragma once

#include "Behavior/Runtime/Classes/Beliefs/Beliefs.h"
#include "Behavior/Runtime/Classes/Beliefs/State.h"
#include "Behavior/Runtime/Nodes/ActionPlan/TNodeActionPlan.h"
#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/VisualScripting/ConditionList.h"

#include <string>
#include <string_view>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A node the planner can put in a plan. Its first output port leads to its pre-conditions node and
    // its second to its post-conditions node.
    // Stored fields after the node's: m_Cost (constant 1), m_Conditions (checked when the task starts).
    class TNodeActionPlanTask : public TNodeActionPlan
    {
    public:
        static constexpr size_t PORT_PRE_CONDITIONS = 0;
        static constexpr size_t PORT_POST_CONDITIONS = 1;

        void CopyFrom(const TNode* source) override;
        // m_Cost with the context, narrowed; not clamped.
        float GetCost(const Common::Args& args) const override;
        virtual std::string Name() const = 0;
        // "{Name} = {cost}".
        std::string Title() const;

        // The beliefs of the node at the end of the port's first wire, when it is the right condition kind.
        const Behavior::Beliefs* GetPreConditions(const Graph& graph) const;
        const Behavior::Beliefs* GetPostConditions(const Graph& graph) const;
        // Every pre-condition matches the state; true without any.
        bool ResolveBy(const State& state, const Graph& graph) const;
        bool CheckConditions(const Common::Args& args) const { return m_Conditions.Check(args); }
        static bool HasBelief(const Behavior::Beliefs& beliefs, std::string_view name);
        // Records this task as the current node under the graph's first node.
        void SetAsCurrentIndex(Processor& processor, const Graph& graph) const;

        void SetCost(Common::PropertyGetDecimal cost) { m_Cost = std::move(cost); }
        VisualScripting::ConditionList& Conditions() noexcept { return m_Conditions; }
        const VisualScripting::ConditionList& Conditions() const noexcept { return m_Conditions; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        TNodeActionPlanTask() = default;

        Behavior::Ports::OutputList CreateOutputs() const override;

    private:
        Common::PropertyGetDecimal m_Cost{1.0};
        VisualScripting::ConditionList m_Conditions;
    };
}
