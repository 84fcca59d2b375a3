/*
 * Checks how a utility board scores its tasks, chooses one, and starts, swaps and stops it. A
 * score places a value between the board's ends, sends it through a response curve and maps the
 * result back; the highest one whose conditions hold wins. The fixture builds tasks scored by
 * dials that a test turns between ticks, with lists that write into one journal, so the order of
 * starts and exits can be read afterwards. The processors are made with UpdateTime::Manual: Tick
 * makes the board choose, while Step moves the scene's frames on and with them the waiting lists.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Assets/UtilityBoard.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueUtilityBoardRoot.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueUtilityBoardTask.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardRoot.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardSubgraph.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardTask.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/Score.h"

#include "Framework/Properties/AnimationCurve.h"
#include "Framework/Properties/PropertyGetDecimal.h"

#include "Engine/Serialization/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        // A number the test turns between iterations.
        class Dial : public Common::PropertyTypeGetDecimal
        {
        public:
            explicit Dial(std::shared_ptr<double> value) : m_Value(std::move(value)) {}
            // Reads through the shared pointer at every call, so a new number counts from the next
            // scoring on.
            double Get(const Common::Args&) const override { return *m_Value; }
            std::string String() const override { return "dial"; }

        private:
            std::shared_ptr<double> m_Value;
        };

        // The response that keeps t as it is, so that a score equals its value on a (0, 1) board.
        Common::AnimationCurve Linear()
        {
            // A slope of 1 at both keys equals the slope between them, which keeps the curve a
            // straight line.
            return Common::AnimationCurve{Common::Keyframe{.m_Time = 0.0f, .m_Value = 0.0f, .m_InTangent = 1.0f, .m_OutTangent = 1.0f},
                                          Common::Keyframe{.m_Time = 1.0f, .m_Value = 1.0f, .m_InTangent = 1.0f, .m_OutTangent = 1.0f}};
        }

        class UtilityBoardTest : public BehaviorTest
        {
        protected:
            // Gives the board its root as the first node, which RunningId relies on.
            UtilityBoardTest() { m_Board->Reset(); }

            // A task scored linearly by a dial, whose lists note into the journal.
            NodeUtilityBoardTask& Task(const std::string& name, double score, int frames = 0)
            {
                NodeUtilityBoardTask& task = m_Board.Add<NodeUtilityBoardTask>();
                task.SetName(name);
                auto dial = std::make_shared<double>(score);
                // Indexed by the order of calls to Task, not by the place of the node in the
                // board; a task made in another way has no entry here.
                m_Dials.push_back(dial);
                task.GetScore() = Score(Common::PropertyGetDecimal(std::make_unique<Dial>(dial)), Linear());
                task.Instructions().Add(std::make_unique<Note>(m_Journal, name + " execute"));
                // Without frames the list ends at once, and the task can finish in the tick that
                // starts it.
                if (frames > 0) task.Instructions().Add(std::make_unique<WaitFrames>(frames));
                task.OnExit().Add(std::make_unique<Note>(m_Journal, name + " exit"));
                return task;
            }

            // Tells apart two cases a test must not mix up: an empty identifier means the root has
            // a record but no task is running, and "(no record)" means the root has not stored
            // one.
            Engine::IdString RunningId(Processor& processor)
            {
                auto record = m_Board->Nodes()[0]->GetValue<ValueUtilityBoardRoot>(processor);
                return record ? record->RunningNodeId() : Engine::IdString("(no record)");
            }

            GraphBuilder<UtilityBoard> m_Board;
            std::vector<std::shared_ptr<double>> m_Dials;
            Journal m_Journal = MakeJournal();
        };
    }

    TEST_F(UtilityBoardTest, ScoresGoThroughTheResponseCurveBetweenTheBoardsEnds)
    {
        struct Case
        {
            double Value;
            double Minimum;
            double Maximum;
            float Expected;
        };
        const Case cases[] = {
            {0.0, 0.0, 1.0, 1.0f},       // the default curve starts at 1
            {0.5, 0.0, 1.0, 0.2375f},
            {2.0, 0.0, 1.0, 0.1f},       // clamped to the curve's end
            {-3.0, 0.0, 1.0, 1.0f},      // clamped to the curve's start
            {5.0, 0.0, 10.0, 2.375f},    // normalised to 0.5, mapped back into [0, 10]
            {7.0, 3.0, 3.0, 3.0f},       // equal ends: the minimum, never a division by zero
            {0.0, 1.0, 0.0, 0.9f},       // a reversed range runs the other way
        };
        Processor& agent = Bare();
        for (const Case& c : cases)
        {
            UtilityBoard board;
            board.SetMinimum(Common::PropertyGetDecimal(c.Minimum));
            board.SetMaximum(Common::PropertyGetDecimal(c.Maximum));
            const Score score(Common::PropertyGetDecimal(c.Value), Score::DefaultCurve());
            // For the last row t is (0 - 1) / (0 - 1) = 1, where the curve gives 0.1, and mapping
            // back gives 1 + 0.1 * (0 - 1) = 0.9.
            EXPECT_NEAR(score.Evaluate(agent.Args(), &board), c.Expected, 1e-5f) << c.Value << " in " << c.Minimum << ".." << c.Maximum;
        }
        // With no board there are no ends to place the value between, and the score is 0.
        EXPECT_EQ(Score(Common::PropertyGetDecimal(0.5), Score::DefaultCurve()).Evaluate(agent.Args(), nullptr), 0.0f);
    }

    TEST_F(UtilityBoardTest, DefaultScoreReadsTheEmptyParameterAndSoStartsTheCurve)
    {
        Processor& agent = Bare();
        UtilityBoard board;
        // The same result as for the value 0 on a board from 0 to 1: the start of the default
        // curve.
        EXPECT_EQ(Score().Evaluate(agent.Args(), &board), 1.0f);
        EXPECT_EQ(Score().String(), "Self[]");
    }

    // Each case uses a board of its own with fixed scores and flags. Later nodes must score
    // strictly higher to take the choice, so with 0.7 for both A and B the earlier A keeps it.
    TEST_F(UtilityBoardTest, TheHighestScoreWhoseConditionsHoldIsChosen)
    {
        struct Case
        {
            const char* Name;
            std::vector<double> Scores;
            std::vector<bool> Pass;
            const char* Chosen;
        };
        const Case cases[] = {
            {"strictly highest", {0.2, 0.9, 0.5}, {true, true, true}, "B"},
            {"a tie goes to the earlier node", {0.7, 0.7, 0.1}, {true, true, true}, "A"},
            {"the best fails its conditions", {0.9, 0.4, 0.3}, {false, true, true}, "B"},
            {"nothing holds", {0.9, 0.4, 0.3}, {false, false, false}, "(none)"},
        };
        for (const Case& c : cases)
        {
            GraphBuilder<UtilityBoard> board;
            board->Reset();
            const char* names[] = {"A", "B", "C"};
            std::vector<const NodeUtilityBoardTask*> tasks;
            for (size_t i = 0; i < c.Scores.size(); ++i)
            {
                NodeUtilityBoardTask& task = board.Add<NodeUtilityBoardTask>();
                task.SetName(names[i]);
                task.GetScore() = Score(Common::PropertyGetDecimal(c.Scores[i]), Linear());
                // The flag is set once and not kept, as nothing has to change it after the board
                // is built.
                task.Conditions().Add(std::make_unique<Flag>(std::make_shared<bool>(c.Pass[i])));
                tasks.push_back(&task);
            }
            Processor& agent = MakeProcessor(board.Shared(), UpdateLoop::Never, UpdateTime::Manual);
            agent.Tick();
            auto record = (*board).Nodes()[0]->GetValue<ValueUtilityBoardRoot>(agent);
            // Stays like this when the root's record names none of the tasks, which is the
            // expected answer of the last case.
            std::string chosen = "(none)";
            for (const NodeUtilityBoardTask* task : tasks)
                if (record && record->RunningNodeId() == task->Id()) chosen = task->Name();
            EXPECT_EQ(chosen, c.Chosen) << c.Name;
            // Holds for the last case too: a board with nothing to choose succeeds and does not
            // fail. The chosen tasks have empty lists and end in the same tick.
            EXPECT_EQ(agent.Status(), Status::Success) << c.Name;
        }
    }

    // The board holds its own root and a second one but no task, so a root taken for a candidate
    // would show up as a running identifier.
    TEST_F(UtilityBoardTest, ARootAnywhereIsNeverChosen)
    {
        m_Board.Add<NodeUtilityBoardRoot>();
        Processor& agent = MakeProcessor(m_Board.Shared(), UpdateLoop::Never, UpdateTime::Manual);
        agent.Tick();
        EXPECT_TRUE(RunningId(agent).IsEmpty());
        EXPECT_EQ(agent.Status(), Status::Success);
    }

    TEST_F(UtilityBoardTest, LosingTheChoiceRunsTheExitListAndStopsTheExecuteList)
    {
        NodeUtilityBoardTask& a = Task("A", 0.8, 3);
        // Must not show up in the journal, as A loses the choice during the wait before it.
        a.Instructions().Add(std::make_unique<Note>(m_Journal, "A after wait"));
        NodeUtilityBoardTask& b = Task("B", 0.2, 3);
        Processor& agent = MakeProcessor(m_Board.Shared(), UpdateLoop::Never, UpdateTime::Manual);

        agent.Tick();
        EXPECT_EQ(agent.Status(), Status::Running);
        EXPECT_EQ(a.GetStatus(agent), Status::Running);
        *m_Dials[1] = 0.9;
        // B now scores 0.9 against 0.8 for A, so this tick cancels A and starts B.
        agent.Tick();
        EXPECT_EQ(a.GetStatus(agent), Status::Ready);
        EXPECT_EQ(b.GetStatus(agent), Status::Running);
        EXPECT_EQ(RunningId(agent), b.Id());
        // The board makes no choice during these frames. Five are enough for B's wait of three to
        // end, and would be for A's if its list were still going.
        Step(5);
        // A is cancelled before B runs; A's list never goes past its wait; B's list ended, so its exit
        // list runs at its next update.
        agent.Tick();
        EXPECT_EQ(agent.Status(), Status::Success);
        EXPECT_EQ(*m_Journal, (std::vector<std::string>{"A execute", "A exit", "B execute", "B exit"}));
    }

    // One Tick and no Step: the choice, the execute list, the exit list and the final status all
    // fall into the same call.
    TEST_F(UtilityBoardTest, AnExecuteListThatEndsAtOnceFinishesTheTaskInTheSameTick)
    {
        NodeUtilityBoardTask& a = Task("A", 0.5);
        Processor& agent = MakeProcessor(m_Board.Shared(), UpdateLoop::Never, UpdateTime::Manual);
        agent.Tick();
        EXPECT_EQ(agent.Status(), Status::Success);
        EXPECT_EQ(a.GetStatus(agent), Status::Success);
        EXPECT_EQ(*m_Journal, (std::vector<std::string>{"A execute", "A exit"}));
    }

    // The condition turns false after the task has started. The board then has no candidate and
    // reports Success, but it does not cancel A, which is still running under its identifier. The
    // board's status alone does not tell whether a task has stopped.
    TEST_F(UtilityBoardTest, NoCandidateLeavesTheRunningTaskAlone)
    {
        NodeUtilityBoardTask& a = Task("A", 0.5, 3);
        auto pass = std::make_shared<bool>(true);
        a.Conditions().Add(std::make_unique<Flag>(pass));
        Processor& agent = MakeProcessor(m_Board.Shared(), UpdateLoop::Never, UpdateTime::Manual);
        agent.Tick();
        *pass = false;
        agent.Tick();
        EXPECT_EQ(agent.Status(), Status::Success);
        EXPECT_EQ(RunningId(agent), a.Id());
        EXPECT_EQ(a.GetStatus(agent), Status::Running);
    }

    TEST_F(UtilityBoardTest, RestartAbortsTheRunningTaskAndItsListStaysStopped)
    {
        NodeUtilityBoardTask& a = Task("A", 0.5, 2);
        a.Instructions().Add(std::make_unique<Note>(m_Journal, "A after wait"));
        Processor& agent = MakeProcessor(m_Board.Shared(), UpdateLoop::Never, UpdateTime::Manual);
        agent.Tick();
        // Comes while the list waits. The exit list runs as part of the abort, which is why "A
        // exit" is expected without another tick.
        agent.Restart();
        EXPECT_TRUE(RunningId(agent).IsEmpty());
        // Longer than the wait of two frames, so a list that had survived would have written its
        // last note.
        Step(4);
        EXPECT_EQ(*m_Journal, (std::vector<std::string>{"A execute", "A exit"}));
    }

    TEST_F(UtilityBoardTest, AStartAfterARestartNeverRevivesTheListTheRestartStopped)
    {
        // The record of a start is also its list's flag: the list a restart stopped still holds its
        // record, so the next start must get another one rather than lower that flag.
        NodeUtilityBoardTask& a = Task("A", 0.5, 2);
        a.Instructions().Add(std::make_unique<Note>(m_Journal, "A after wait"));
        Processor& agent = MakeProcessor(m_Board.Shared(), UpdateLoop::Forever, UpdateTime::Manual);
        agent.Tick();
        // Holding the pointer also keeps the first record's memory from being reused, so comparing
        // the two addresses below is sound.
        std::shared_ptr<ValueUtilityBoardTask> first = a.GetValue<ValueUtilityBoardTask>(agent);
        ASSERT_NE(first, nullptr);
        agent.Restart();
        agent.Tick();
        std::shared_ptr<ValueUtilityBoardTask> second = a.GetValue<ValueUtilityBoardTask>(agent);
        EXPECT_NE(second, first) << "a record of its own for the new list";
        EXPECT_TRUE(first->IsCancelled());
        EXPECT_FALSE(second->IsCancelled());
        EXPECT_TRUE(second->IsRunning());
        EXPECT_EQ(second->Score(), 0.0f) << "a new record's score, until the next scoring";
        // Lets go before the frames run on, so that what keeps the old list stopped is the record
        // it holds itself.
        first.reset();
        Step(4);
        // The new list has ended during the steps, and its exit list runs when the board next
        // updates the task.
        agent.Tick();
        EXPECT_EQ(*m_Journal, (std::vector<std::string>{"A execute", "A exit", "A execute", "A after wait", "A exit"}))
            << "only the new list goes past its wait";
    }

    // The task ends in the tick that starts it, and with UpdateLoop::Forever the next tick starts
    // it again, so three ticks give three starts.
    TEST_F(UtilityBoardTest, EveryStartReplacesTheLastScoreWhicheverRecordItKeeps)
    {
        NodeUtilityBoardTask& a = Task("A", 0.5);
        Processor& agent = MakeProcessor(m_Board.Shared(), UpdateLoop::Forever, UpdateTime::Manual);
        for (int start = 1; start <= 3; ++start)
        {
            agent.Tick();
            ASSERT_EQ(agent.Status(), Status::Success) << "start " << start;
            std::shared_ptr<ValueUtilityBoardTask> record = a.GetValue<ValueUtilityBoardTask>(agent);
            ASSERT_NE(record, nullptr) << "start " << start;
            // The board scored A at 0.5 earlier in the same tick; the start has put a fresh value
            // in place of that score.
            EXPECT_EQ(record->Score(), 0.0f) << "start " << start;
            EXPECT_FALSE(record->IsRunning()) << "start " << start;
            // A list that ends by itself must not leave the mark of an abort behind.
            EXPECT_FALSE(record->IsCancelled()) << "start " << start;
        }
        // Three starts with one execute and one exit note each.
        EXPECT_EQ(m_Journal->size(), 6u);
    }

    TEST_F(UtilityBoardTest, SubgraphNodeRunsItsGraphAndAbortsItWhenCancelled)
    {
        GraphBuilder<UtilityBoard> inner;
        inner->Reset();
        // The only task on the inner board, so it is chosen as soon as the inner graph runs.
        NodeUtilityBoardTask& innerTask = inner.Add<NodeUtilityBoardTask>();
        innerTask.Instructions().Add(std::make_unique<WaitFrames>(3));
        innerTask.OnExit().Add(std::make_unique<Note>(m_Journal, "inner exit"));

        NodeUtilityBoardSubgraph& sub = m_Board.Add<NodeUtilityBoardSubgraph>();
        sub.SetGraph(inner.Shared());
        sub.GetScore() = Score(Common::PropertyGetDecimal(0.6), Linear());
        // The subgraph's score is a constant, so B owns the first dial and is reached below as
        // m_Dials[0].
        Task("B", 0.1);
        Processor& agent = MakeProcessor(m_Board.Shared(), UpdateLoop::Never, UpdateTime::Manual);
        // The subgraph wins with 0.6 against 0.1, and one tick starts both it and the task inside.
        agent.Tick();
        EXPECT_EQ(sub.GetStatus(agent), Status::Running);
        EXPECT_EQ(innerTask.GetStatus(agent), Status::Running);
        *m_Dials[0] = 0.9;
        // B now leads with 0.9. Cancelling the subgraph node has to reach the inner task, whose
        // exit note comes before B starts; B has no wait and ends in the same tick.
        agent.Tick();
        EXPECT_EQ(sub.GetStatus(agent), Status::Ready);
        EXPECT_EQ(innerTask.GetStatus(agent), Status::Ready);
        EXPECT_EQ(*m_Journal, (std::vector<std::string>{"inner exit", "B execute", "B exit"}));
    }

    // Keys outside the range from 0 to 1 are moved to its nearest edge in the stored form: the
    // time -1 becomes 0 and 3 becomes 1, the value 2 becomes 1 and -0.5 becomes 0.
    TEST_F(UtilityBoardTest, StoredCurveKeysAreClampedIntoTheUnitSquare)
    {
        Score score(Common::PropertyGetDecimal(0.0),
                    Common::AnimationCurve{Common::Keyframe{.m_Time = -1.0f, .m_Value = 2.0f},
                                           Common::Keyframe{.m_Time = 3.0f, .m_Value = -0.5f}});
        const nlohmann::json stored = Engine::ToJson(score);
        const auto& keys = stored.at("m_Curve").at("m_Keys");
        EXPECT_EQ(keys.at(0).at("m_Time"), 0.0);
        EXPECT_EQ(keys.at(0).at("m_Value"), 1.0);
        EXPECT_EQ(keys.at(1).at("m_Time"), 1.0);
        EXPECT_EQ(keys.at(1).at("m_Value"), 0.0);
    }
}
