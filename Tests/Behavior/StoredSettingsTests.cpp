/*
 * Checks what happens to settings that reach nodes from stored data or from another node. Numbers
 * outside an enumeration are kept as they are by the setters and the JSON reader, and raise an
 * error when a tick uses them. A stored machine with no nodes loads and finishes, and copying a
 * node carries settings over while the source keeps its own. The templates build a small graph
 * whose first node leads straight to the node under test, so one tick reaches it.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskInstructions.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Decorators/Decorators.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeComposite.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeDecorator.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineEnter.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineExit.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineState.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineSubgraph.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardTask.h"

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/AssetDatabase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        using StoredSettingsTest = BehaviorTest;

        // A machine whose enter node leads to `state`.
        template <class TState>
        std::shared_ptr<Graph> MachineInto(std::function<void(TState&)> setUp)
        {
            GraphBuilder<StateMachine> machine;
            auto& enter = machine.Add<NodeStateMachineEnter>();
            machine.Add<NodeStateMachineExit>();
            auto& state = machine.Add<TState>();
            setUp(state);
            Wire(enter, state);
            return machine.Shared();
        }

        // A tree whose entry leads to `node`, whose conditions do not hold.
        template <class TNodeKind>
        std::shared_ptr<Graph> TreeInto(Stop stop)
        {
            GraphBuilder<BehaviorTree> tree;
            auto& entry = tree.Add<NodeBehaviorTreeEntry>();
            auto& node = tree.Add<TNodeKind>();
            node.SetStop(stop);
            // No other pointer to this bool is kept, so the condition stays false as long as the
            // graph exists.
            node.Conditions().Add(std::make_unique<Flag>(std::make_shared<bool>(false)));
            Wire(entry, node);
            return tree.Shared();
        }
    }

    TEST_F(StoredSettingsTest, AnOutOfRangeStoredSettingIsAnErrorWhereItIsUsed)
    {
        struct Case
        {
            const char* Name;
            std::shared_ptr<Graph> Asset;
            const char* Parameter;
        };
        const auto check = static_cast<Check>(7);
        // Building the rows already calls the setters, outside the try block below, so an error
        // raised there would end the test: setting a bad value has to succeed. The rows try
        // numbers on both sides, 7 and 9 as well as -1.
        const std::vector<Case> cases = {
            {"a state's check", MachineInto<NodeStateMachineState>([&](auto& state) { state.SetCheck(check); }), "m_Check"},
            {"a subgraph state's check",
             MachineInto<NodeStateMachineSubgraph>([&](auto& state) { state.SetCheck(check); }), "m_Check"},
            {"a task's stop", TreeInto<NodeBehaviorTreeTask>(static_cast<Stop>(9)), "m_Stop"},
            {"a composite's stop", TreeInto<NodeBehaviorTreeComposite>(static_cast<Stop>(-1)), "m_Stop"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Processor& processor = MakeProcessor(c.Asset, UpdateLoop::Never, UpdateTime::Manual);
            try
            {
                processor.Tick();
                // Reached only if the tick accepts the bad value. Recording a failure does not
                // throw by default, so the catch below does not swallow it, and an error of an
                // unrelated type passes the catch and fails the test.
                ADD_FAILURE() << "acted as one of the values";
            }
            catch (const Engine::ArgumentOutOfRange& error)
            {
                EXPECT_EQ(error.Parameter(), c.Parameter);
            }
        }

        std::unique_ptr<NodeStateMachineState> stored = NodeFactory::Create<NodeStateMachineState>();
        // Reading raises no error: 7 arrives unchanged in the node. A bad number therefore shows
        // up in the tick that uses the state, not at load time.
        Engine::FromJson(nlohmann::json::parse(R"({"m_Check": 7})"), *stored);
        EXPECT_EQ(stored->CheckMode(), check) << "the reader keeps the number as it is";
    }

    TEST_F(StoredSettingsTest, AStoredMachineWithoutNodesLoadsAndSucceeds)
    {
        // The path starts at the source directory compiled in through the macro, so the test does
        // not depend on the working directory.
        Engine::AssetDatabase assets(std::filesystem::path(VELTRANE_SOURCE_DIR) / "Tests" / "Behavior" / "Data" / "Content");
        std::shared_ptr<StateMachine> machine = assets.Load<StateMachine>("Machines/Empty.json");
        // The rest proves something only for an empty machine, so stored data that gained nodes
        // stops the test here.
        ASSERT_TRUE(machine->Nodes().empty());
        Processor& processor = MakeProcessor(machine, UpdateLoop::Never, UpdateTime::Manual);
        processor.Tick();
        EXPECT_EQ(processor.Status(), Status::Success);
        processor.Restart();
        EXPECT_EQ(processor.Status(), Status::Ready) << "the abort inside the restart does nothing";
    }

    TEST_F(StoredSettingsTest, CopyingANodeLeavesItsSourceUntouched)
    {
        // Keys outside the unit square, which only saving clamps.
        const std::vector<Common::Keyframe> keys = {Common::Keyframe{.m_Time = 0.0f, .m_Value = 2.0f},
                                                    Common::Keyframe{.m_Time = 1.5f, .m_Value = -1.0f}};
        std::unique_ptr<NodeUtilityBoardTask> board = NodeFactory::Create<NodeUtilityBoardTask>();
        board->GetScore().SetCurve(Common::AnimationCurve(keys));
        // Turned into a string before CopyFrom, so the later comparison sees the identifier as it
        // was.
        const std::string boardId = board->Id().String();
        std::unique_ptr<NodeUtilityBoardTask> boardCopy = NodeFactory::Create<NodeUtilityBoardTask>();
        boardCopy->CopyFrom(board.get());
        EXPECT_EQ(board->Id().String(), boardId);
        // Source and copy go through the same checks: neither may lose keys or have them pulled
        // into the unit square. Clamping would turn the first key's value of 2.0 and the second
        // key's time of 1.5 into 1.0.
        for (const auto* node : {board.get(), boardCopy.get()})
        {
            ASSERT_EQ(node->GetScore().Curve().Keys().size(), 2u);
            EXPECT_EQ(node->GetScore().Curve().Keys()[0].m_Value, 2.0f) << "no clamping";
            EXPECT_EQ(node->GetScore().Curve().Keys()[1].m_Time, 1.5f) << "no clamping";
        }

        std::unique_ptr<NodeActionPlanTaskInstructions> plan = NodeFactory::Create<NodeActionPlanTaskInstructions>();
        plan->SetCost(Common::PropertyGetDecimal(3.0));
        std::unique_ptr<NodeActionPlanTaskInstructions> planCopy = NodeFactory::Create<NodeActionPlanTaskInstructions>();
        planCopy->CopyFrom(plan.get());
        EXPECT_EQ(planCopy->GetCost(Common::Args()), 3.0f);
        EXPECT_EQ(plan->GetCost(Common::Args()), 3.0f);

        std::unique_ptr<NodeBehaviorTreeDecorator> tree = NodeFactory::Create<NodeBehaviorTreeDecorator>();
        tree->SetDecorator(std::make_unique<DecoratorRepeat>(Common::PropertyGetDecimal(3.0)));
        // The address identifies the decorator that the source holds. Had copying moved it out of
        // the source or replaced it, the pointer read afterwards would differ.
        const TDecorator* decorator = tree->Decorator();
        std::unique_ptr<NodeBehaviorTreeDecorator> treeCopy = NodeFactory::Create<NodeBehaviorTreeDecorator>();
        treeCopy->CopyFrom(tree.get());
        EXPECT_EQ(tree->Decorator(), decorator) << "the source keeps its own setting";
        // The cast checks the concrete type behind the base pointer, so a copy left without a
        // decorator, or given another kind, fails here.
        EXPECT_NE(dynamic_cast<const DecoratorRepeat*>(treeCopy->Decorator()), nullptr);
    }
}
