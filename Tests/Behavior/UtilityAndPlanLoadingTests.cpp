/*
 * Loads a utility board and an action plan from stored JSON, gives each to a processor ticked by
 * hand and checks what it scores, believes and runs. The identifiers and numbers expected here
 * come from those stored assets, so the two have to be changed together.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Assets/ActionPlan.h"
#include "Behavior/Runtime/Assets/UtilityBoard.h"
#include "Behavior/Runtime/Classes/Beliefs/Goal.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueUtilityBoardRoot.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueUtilityBoardTask.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskInstructions.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/TNodeUtilityBoard.h"

#include "Engine/Serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        // Starts from the source directory set by the build, so the tests do not depend on the
        // directory they are run from. Paths given to Load are relative to this folder.
        std::filesystem::path ContentRoot()
        {
            return std::filesystem::path(VELTRANE_SOURCE_DIR) / "Tests" / "Behavior" / "Data" / "Content";
        }

        using UtilityAndPlanLoadingTest = BehaviorTest;
    }

    TEST_F(UtilityAndPlanLoadingTest, AStoredBoardScoresThroughItsParameterAndChoosesTheHigherScore)
    {
        Engine::AssetDatabase assets(ContentRoot());
        std::shared_ptr<UtilityBoard> board = assets.Load<UtilityBoard>("Boards/Appetite.json");
        Processor& agent = MakeProcessor(board, UpdateLoop::Never, UpdateTime::Manual);
        agent.Tick();
        // The first node is the board's root, whose record names the task that was chosen.
        auto record = board->Nodes()[0]->GetValue<ValueUtilityBoardRoot>(agent);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->RunningNodeId(), Engine::IdString("eat"));
        // hunger 7 on a 0..10 board through the linear curve scores 7; the constant 4 through the
        // default curve scores 10 * r(0.4).
        // (Starting the chosen task stored a fresh value, so its score is asked again here.)
        const auto& eat = dynamic_cast<const TNodeUtilityBoard&>(*board->GetFromNodeId("eat"));
        EXPECT_FLOAT_EQ(eat.RecalculateScore(agent, *board), 7.0f);
        // "rest" was scored but not started, so its record still holds the score from the tick.
        EXPECT_LT(board->GetFromNodeId("rest")->GetValue<ValueUtilityBoardTask>(agent)->Score(), 7.0f);
    }

    TEST_F(UtilityAndPlanLoadingTest, AStoredPlanReadsItsThoughtsAndWiredBeliefs)
    {
        Engine::AssetDatabase assets(ContentRoot());
        std::shared_ptr<ActionPlan> plan = assets.Load<ActionPlan>("Plans/Forage.json");
        Processor& agent = MakeProcessor(plan, UpdateLoop::Never, UpdateTime::Manual);
        const auto& gather = dynamic_cast<const NodeActionPlanTaskInstructions&>(*plan->GetFromNodeId("gather"));
        EXPECT_EQ(gather.GetCost(agent.Args()), 2.0f);
        EXPECT_EQ(gather.Title(), "Gather = 2");
        EXPECT_TRUE(gather.ResolveBy(plan->GetThoughts().Meditate(agent), *plan));
        // An empty state does not meet the task's conditions, which shows that the answer above
        // came from the plan's thoughts.
        EXPECT_FALSE(gather.ResolveBy(State(), *plan));

        plan->AddGoal(Goal("fed", 1.0f), agent);
        // The first tick starts the task and the second finds it done, which completes the plan.
        agent.Tick();
        EXPECT_EQ(gather.GetStatus(agent), Status::Running);
        agent.Tick();
        EXPECT_EQ(agent.Status(), Status::Success);
    }
}
