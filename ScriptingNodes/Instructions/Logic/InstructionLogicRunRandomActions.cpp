/*
 * Picks one Actions component out of a group at random and starts it. The group is resolved from
 * the run's arguments and its candidates are gathered afresh on each run, so changes to the
 * hierarchy count from the next run on. A missing group or one without candidates completes at
 * once, as does a run that isn't to be waited for.
 */
#include "ScriptingNodes/Instructions/Logic/InstructionLogicRunRandomActions.h"

#include "Framework/VisualScripting/Actions.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Text.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Archive.h"

#include <utility>
#include <vector>

using Veltrane::Runtime::Common::Args;
using Veltrane::Runtime::VisualScripting::Actions;

InstructionLogicRunRandomActions::InstructionLogicRunRandomActions()
    : m_ActionsGroup(Veltrane::Runtime::Common::GetGameObjectInstance::Create())
{
}

InstructionLogicRunRandomActions::InstructionLogicRunRandomActions(
    Veltrane::Runtime::Common::PropertyGetGameObject actionsGroup, bool waitToFinish)
    : m_ActionsGroup(std::move(actionsGroup)), m_WaitToFinish(waitToFinish)
{
}

Engine::Task InstructionLogicRunRandomActions::Run(Args args)
{
    Engine::GameObject* group = m_ActionsGroup.Get(args);
    if (!group) return Completed();
    std::vector<Actions*> candidates;
    group->GetComponentsInChildren(candidates);
    // Must come before the pick: with a count of 0 there is no valid index to draw.
    if (candidates.empty()) return Completed();
    const int32_t count = static_cast<int32_t>(candidates.size());
    // Relies on Range leaving out its upper bound: three candidates must give 0, 1 or 2.
    Actions& picked = *candidates[static_cast<size_t>(Engine::Random::Shared().Range(0, count))];
    // Waiting is the list awaiting the run's own task; a run already going answers a completed one.
    if (m_WaitToFinish) return picked.Run(std::move(args));
    // Nothing awaits this run, so the instruction list moves on while the picked actions may still
    // be going.
    picked.Invoke(std::move(args));
    return Completed();
}

std::string InstructionLogicRunRandomActions::Title() const
{
    return Engine::Text::Format("Run {0}'s random children actions {1}", m_ActionsGroup.String(),
                                m_WaitToFinish ? "and wait" : "");
}

void InstructionLogicRunRandomActions::Serialize(Engine::Archive& ar)
{
    Instruction::Serialize(ar);
    ar("m_ActionsGroup", m_ActionsGroup);
    ar("m_WaitToFinish", m_WaitToFinish);
}
