#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/VisualScripting/Instruction.h"
#include "Engine/Core/IdString.h"

#include <memory>
#include <string>
#include <utility>

namespace Veltrane::Runtime::Behavior
{
    class ActionPlan;

    // Adds a goal to a processor's copy of an action plan; a goal of the same name is replaced. Does
    // nothing without a plan, a processor or a name. Finishes at once.
    // Stored fields: m_ActionPlan (none), m_Processor (an object instance property holding no object),
    // m_Name (empty), m_Weight (constant 1, narrowed; the goal keeps at least 1).
    class InstructionActionPlanAddGoal : public VisualScripting::Instruction
    {
    public:
        InstructionActionPlanAddGoal();

        Engine::Task Run(Common::Args args) override;
        // "Add Goal to {plan} = {name}".
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;

        void SetActionPlan(std::shared_ptr<ActionPlan> plan) { m_ActionPlan = std::move(plan); }
        void SetProcessor(Common::PropertyGetGameObject processor) { m_Processor = std::move(processor); }
        void SetName(Engine::IdString name) { m_Name = std::move(name); }
        void SetWeight(Common::PropertyGetDecimal weight) { m_Weight = std::move(weight); }

    private:
        std::shared_ptr<ActionPlan> m_ActionPlan;
        Common::PropertyGetGameObject m_Processor;
        Engine::IdString m_Name;
        Common::PropertyGetDecimal m_Weight{1.0};
    };

    // Removes a goal by name from a processor's copy of an action plan. Finishes at once.
    // Stored fields: m_ActionPlan, m_Processor, m_Name.
    class InstructionActionPlanRemoveGoal : public VisualScripting::Instruction
    {
    public:
        InstructionActionPlanRemoveGoal();

        Engine::Task Run(Common::Args args) override;
        // "Remove Goal from {plan} = {name}".
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;

        void SetActionPlan(std::shared_ptr<ActionPlan> plan) { m_ActionPlan = std::move(plan); }
        void SetProcessor(Common::PropertyGetGameObject processor) { m_Processor = std::move(processor); }
        void SetName(Engine::IdString name) { m_Name = std::move(name); }

    private:
        std::shared_ptr<ActionPlan> m_ActionPlan;
        Common::PropertyGetGameObject m_Processor;
        Engine::IdString m_Name;
    };
}
