/*
 * Implements two instructions that add a goal to an action plan, or remove one, for a given
 * processor. Run checks its inputs, builds a Goal from the stored name and passes it to the plan
 * with the processor, then completes at once.
 */
#include "Behavior/Runtime/VisualScripting/InstructionActionPlanGoal.h"

#include "Behavior/Runtime/Assets/ActionPlan.h"
#include "Behavior/Runtime/Classes/Beliefs/Goal.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Properties/ParameterAccess.h"
#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

namespace Veltrane::Runtime::Behavior
{
    InstructionActionPlanAddGoal::InstructionActionPlanAddGoal() : m_Processor(Common::GetGameObjectInstance::Create()) {}

    Engine::Task InstructionActionPlanAddGoal::Run(Common::Args args)
    {
        // The checks stop at the first missing input, so with neither a plan nor a name the reason
        // given is "no action plan".
        if (!m_ActionPlan) return Refuse(args, "no action plan");
        Processor* processor = ResolveProcessor(m_Processor, args);
        if (!processor) return Refuse(args, "no processor");
        if (m_Name.IsEmpty()) return Refuse(args, "no goal name");
        // The weight is evaluated at each run with the current args, then narrowed to float.
        const Goal goal(m_Name, static_cast<float>(m_Weight.Get(args)));
        m_ActionPlan->AddGoal(goal, *processor);
        return Completed();
    }

    std::string InstructionActionPlanAddGoal::Title() const
    {
        // The title can be requested before a plan is assigned, so the pointer given to NameOf may
        // be null.
        return fmt::format("Add Goal to {} = {}", Graph::NameOf(m_ActionPlan.get()), m_Name.String());
    }

    void InstructionActionPlanAddGoal::Serialize(Engine::Archive& ar)
    {
        Instruction::Serialize(ar);
        // The keys are part of the stored format, so renaming one stops existing data from
        // matching.
        ar("m_ActionPlan", m_ActionPlan);
        ar("m_Processor", m_Processor);
        ar("m_Name", m_Name);
        ar("m_Weight", m_Weight);
    }

    InstructionActionPlanRemoveGoal::InstructionActionPlanRemoveGoal()
        : m_Processor(Common::GetGameObjectInstance::Create())
    {
    }

    Engine::Task InstructionActionPlanRemoveGoal::Run(Common::Args args)
    {
        if (!m_ActionPlan) return Refuse(args, "no action plan");
        Processor* processor = ResolveProcessor(m_Processor, args);
        if (!processor) return Refuse(args, "no processor");
        if (m_Name.IsEmpty()) return Refuse(args, "no goal name");
        // This instruction has no weight field, so the Goal is built from the name and a fixed
        // 1.0f.
        m_ActionPlan->RemoveGoal(Goal(m_Name, 1.0f), *processor);
        return Completed();
    }

    std::string InstructionActionPlanRemoveGoal::Title() const
    {
        return fmt::format("Remove Goal from {} = {}", Graph::NameOf(m_ActionPlan.get()), m_Name.String());
    }

    void InstructionActionPlanRemoveGoal::Serialize(Engine::Archive& ar)
    {
        Instruction::Serialize(ar);
        ar("m_ActionPlan", m_ActionPlan);
        ar("m_Processor", m_Processor);
        ar("m_Name", m_Name);
    }
}
