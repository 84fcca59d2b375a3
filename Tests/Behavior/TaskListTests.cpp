/*
 * Checks what becomes of a graph when the instruction list of its single task faults or is aborted
 * halfway. The three builders give a tree, a board or a plan holding one task that runs the list
 * passed in, together with a pointer to that task. A test then makes a processor over the graph,
 * adds the goal if the graph is a plan, steps the scene and reads the task's status, the trace
 * lines or the journal. The goal has to come after the processor, which AddGoal takes, and before
 * the first step, so that the plan has something to reach.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Assets/ActionPlan.h"
#include "Behavior/Runtime/Assets/UtilityBoard.h"
#include "Behavior/Runtime/Classes/Beliefs/Belief.h"
#include "Behavior/Runtime/Classes/Beliefs/Goal.h"
#include "Behavior/Runtime/Components/ProcessorTrace.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanConditions.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanRoot.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskInstructions.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardRoot.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardTask.h"

#include "Engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        using TaskListTest = BehaviorTest;

        // A graph with one task running `list`, and that task.
        struct OneTask
        {
            // Keeps the graph alive for Task, a plain pointer to a node in it. The builder is gone
            // once the function that made this pair returns.
            std::shared_ptr<Behavior::Graph> Asset;
            TNode* Task = nullptr;
        };

        OneTask TreeTask(VisualScripting::InstructionList list)
        {
            GraphBuilder<BehaviorTree> tree;
            auto& entry = tree.Add<NodeBehaviorTreeEntry>();
            auto& task = tree.Add<NodeBehaviorTreeTask>();
            task.Instructions() = std::move(list);
            Wire(entry, task);
            return {tree.Shared(), &task};
        }

        // No wire is needed here, unlike in the tree: a board's root picks tasks by score instead
        // of following connections.
        OneTask BoardTask(VisualScripting::InstructionList list)
        {
            GraphBuilder<UtilityBoard> board;
            board.Add<NodeUtilityBoardRoot>();
            auto& task = board.Add<NodeUtilityBoardTask>();
            task.Instructions() = std::move(list);
            return {board.Shared(), &task};
        }

        // The plan's goal "done" is set by its one task; the goal is added when the processor exists.
        OneTask PlanTask(VisualScripting::InstructionList list)
        {
            GraphBuilder<ActionPlan> plan;
            plan.Add<NodeActionPlanRoot>();
            auto& task = plan.Add<NodeActionPlanTaskInstructions>();
            task.Instructions() = std::move(list);
            auto& post = plan.Add<NodeActionPlanPostConditions>();
            // The name must match the goal in AddGoal, since the plan finds this task through the
            // belief it promises.
            post.EditBeliefs().Add(std::make_unique<Belief>("done", true));
            Wire(task, post, TNodeActionPlanTask::PORT_POST_CONDITIONS);
            return {plan.Shared(), &task};
        }

        // Does nothing for a tree or a board, where the cast gives null, so a test can call it for
        // any kind of graph.
        void AddGoal(const OneTask& made, Processor& processor)
        {
            if (auto* plan = dynamic_cast<ActionPlan*>(made.Asset.get())) plan->AddGoal(Goal("done", 1.0f), processor);
        }

        bool Contains(const std::vector<std::string>& texts, const std::string& part)
        {
            for (const std::string& text : texts)
                if (text.find(part) != std::string::npos) return true;
            return false;
        }
    }

    TEST_F(TaskListTest, ATaskWhoseListFaultedFailsInEveryGraphKindAndTheTraceSaysWhy)
    {
        struct Case
        {
            const char* Kind;
            std::function<OneTask(VisualScripting::InstructionList)> Make;
        };
        const std::vector<Case> cases = {
            {"behavior tree", TreeTask},
            {"utility board", BoardTask},
            {"action plan", PlanTask},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Kind);
            // The cases share one scene, so lines recorded for the kind before must go first.
            m_Scene.ClearRecords();
            // The wait puts the fault in a later frame than the start, when the task is already
            // running.
            const OneTask made = c.Make(List(std::make_unique<WaitFrames>(1), std::make_unique<Explode>()));
            Processor& processor = MakeProcessor(made.Asset, UpdateLoop::Never, UpdateTime::EveryFrame, c.Kind);
            AddGoal(made, processor);
            // Made before the steps so that it is present when the list faults.
            ProcessorTrace trace(processor);
            Step(4);
            EXPECT_EQ(made.Task->GetStatus(processor), Status::Failure);
            EXPECT_EQ(processor.Status(), Status::Failure) << "the graph goes on as after any failed task";
            // The processor is named after the kind, and its name leads the line: "behavior tree:
            // ", the task's text, then the reason.
            EXPECT_TRUE(Contains(BehaviorLines(m_Scene), std::string(c.Kind) + ": " + made.Task->ToString() +
                                                     " list faulted: the instruction failed"));
        }
    }

    // Aborts the plan while its list waits. The journal shows which lists went on: after a restart
    // the first list leaves one "start" and the second a "start" and an "end", so an "end" too
    // many would mean the first had survived.
    TEST_F(TaskListTest, AnAbortedPlanStopsItsRunningListWhichNeverRunsBesideItsRestart)
    {
        struct Case
        {
            const char* Name;
            std::function<void(Processor&)> Abort;
            std::vector<std::string> Journal;
        };
        const std::vector<Case> cases = {
            {"restarted", [](Processor& processor) { processor.Restart(); }, {"start", "start", "end"}},
            {"destroyed", [](Processor& processor) { Engine::Object::Destroy(&processor.GetGameObject()); }, {"start"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Journal journal = MakeJournal();
            const OneTask made = PlanTask(List(std::make_unique<Note>(journal, "start"), std::make_unique<WaitFrames>(3),
                                               std::make_unique<Note>(journal, "end")));
            Processor& processor = MakeProcessor(made.Asset, UpdateLoop::Never);
            AddGoal(made, processor);
            Step();
            // The abort has to meet a list in the middle of its wait, or the journal would prove
            // nothing.
            ASSERT_EQ(made.Task->GetStatus(processor), Status::Running);
            c.Abort(processor);
            // Eight steps outlast the three-frame wait, so a list left running would have written
            // its "end" by now.
            Step(8);
            EXPECT_EQ(*journal, c.Journal);
        }
    }
}
