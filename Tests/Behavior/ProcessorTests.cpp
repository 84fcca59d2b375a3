/*
 * Pins down when a processor iterates, which events it raises in which order, and what a restart,
 * a destruction or a nested Tick does. Most of the tests replace the real graph by one that
 * answers from a script and writes to a journal; event listeners write to the same journal, so one
 * list shows graph calls and events in their true order. Frames are stepped through the fixture,
 * or Tick is called by hand in Manual mode. A listener has to subscribe before the step it is
 * meant to see.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Classes/Data/RuntimeData.h"
#include "Behavior/Runtime/Components/ProcessorTrace.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeCycles.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeShuffle.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeTask.h"

#include "Framework/Properties/PropertyGetDecimal.h"

#include "Engine/Scene/Object.h"
#include "Engine/Time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        // A graph that answers a script of statuses, one per run, and notes runs and aborts.
        class ScriptedGraph : public Graph
        {
        public:
            ScriptedGraph(Journal journal, std::deque<Status> answers)
                : m_Journal(std::move(journal)), m_Answers(std::move(answers))
            {
            }

            Status Run(Processor&) override
            {
                m_Journal->push_back("run");
                // An exhausted script, or one that was empty from the start, answers Running for
                // ever. Tests that care only about when the graph runs pass an empty script, so no
                // finish or restart mixes into the journal.
                if (m_Answers.empty()) return Status::Running;
                const Status answer = m_Answers.front();
                m_Answers.pop_front();
                return answer;
            }
            // Called both when a finished graph is restarted and when the processor is destroyed,
            // so "abort" in a journal does not by itself mean that work was interrupted.
            void Abort(Processor&) override { m_Journal->push_back("abort"); }

        private:
            Journal m_Journal;
            std::deque<Status> m_Answers;
        };

        void Listen(Processor& processor, const Journal& journal)
        {
            // Each listener holds its own copy of the journal handle, so the entries still have
            // somewhere to go if an event comes after the test body has ended.
            processor.EventBeforeIteration.Subscribe([journal] { journal->push_back("before"); });
            processor.EventAfterIteration.Subscribe([journal] { journal->push_back("after"); });
            processor.EventStart.Subscribe([journal] { journal->push_back("start"); });
            processor.EventFinish.Subscribe([journal] { journal->push_back("finish"); });
        }

        // A number that reads the next of its values at every read (the last one for ever after).
        class ReadsInTurn : public Common::PropertyTypeGetDecimal
        {
        public:
            explicit ReadsInTurn(std::vector<double> values) : m_Values(std::move(values)) {}
            double Get(const Common::Args&) const override
            {
                // The index stops at the last value: with two values the third read takes min(2,
                // 1) = 1. At least one value is needed, because size() - 1 wraps around for an
                // empty vector.
                const double value = m_Values[std::min(m_Next, m_Values.size() - 1)];
                ++m_Next;
                return value;
            }
            std::string String() const override { return "in turn"; }

        private:
            std::vector<double> m_Values;
            // Mutable because Get is const, yet each read has to move on by one.
            mutable size_t m_Next = 0;
        };

        // Ticks the processor of its own object from inside the list that the processor's graph runs.
        class TickOwnProcessor : public VisualScripting::Instruction
        {
        public:
            explicit TickOwnProcessor(Journal journal) : m_Journal(std::move(journal)) {}
            Engine::Task Run(Common::Args args) override
            {
                // Noted before the Tick, so the journal counts how often the instruction ran,
                // whether or not the processor accepted the call.
                m_Journal->push_back("tick from task");
                if (Processor* processor = args.ComponentFromSelf<Processor>()) processor->Tick();
                return Completed();
            }

        private:
            Journal m_Journal;
        };

        using ProcessorLoopTest = BehaviorTest;
        using ProcessorUpdateTest = BehaviorTest;
        using ProcessorGuardTest = BehaviorTest;
    }

    TEST_F(ProcessorLoopTest, IterationsRaiseTheirEventsInOrderForEachLoopMode)
    {
        struct Case
        {
            const char* Name;
            UpdateLoop Loop;
            std::deque<Status> Answers;
            // One inner list per frame, with the entries that this frame alone has to add.
            std::vector<std::vector<std::string>> Frames;
            Status Final;
        };
        // In the first case the finished graph is restarted at the start of frame 3, hence "abort"
        // ahead of "start". The Ready case has no "abort" in its second frame, because Ready
        // already means that nothing is left to reset. In the Never case the second answer is
        // never taken from the script.
        const std::vector<Case> cases = {
            {"forever restarts a finished graph and starts it again in the same iteration",
             UpdateLoop::Forever,
             {Status::Running, Status::Success, Status::Running},
             {{"before", "start", "run", "after"},
              {"before", "run", "after", "finish"},
              {"before", "abort", "start", "run", "after"}},
             Status::Running},
            {"never leaves a finished graph finished: later iterations only raise before-iteration",
             UpdateLoop::Never,
             {Status::Failure, Status::Running},
             {{"before", "start", "run", "after", "finish"}, {"before"}, {"before"}},
             Status::Failure},
            {"a graph answering Ready finishes the iteration and starts the next without a restart",
             UpdateLoop::Forever,
             {Status::Ready, Status::Ready},
             {{"before", "start", "run", "after", "finish"}, {"before", "start", "run", "after", "finish"}},
             Status::Ready},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Journal journal = MakeJournal();
            Processor& processor = MakeProcessor(std::make_shared<ScriptedGraph>(journal, c.Answers), c.Loop);
            Listen(processor, journal);
            for (const std::vector<std::string>& expected : c.Frames)
            {
                // Cleared before each step so that the comparison covers one frame and not the
                // history up to it.
                journal->clear();
                Step();
                EXPECT_EQ(*journal, expected);
            }
            EXPECT_EQ(processor.Status(), c.Final);
            // Removes this case's processor before the next one is made, so later steps do not go
            // on driving it.
            Engine::Object::Destroy(&processor.GetGameObject());
            Step();
        }
    }

    TEST_F(ProcessorLoopTest, WithoutAGraphAnIterationOnlyRaisesBeforeIterationAndStampsTheTime)
    {
        Journal journal = MakeJournal();
        Processor& processor = MakeProcessor(nullptr);
        Listen(processor, journal);
        Step(2);
        EXPECT_EQ(*journal, (std::vector<std::string>{"before", "before"}));
        // The time is stamped although there is nothing to run: two frames give twice the frame
        // length.
        EXPECT_EQ(processor.LastUpdateTime(), 2 * FRAME);
        EXPECT_EQ(processor.Status(), Status::Ready);
    }

    TEST_F(ProcessorLoopTest, DestroyingTheProcessorAbortsItsGraph)
    {
        Journal journal = MakeJournal();
        // The empty script keeps the graph running, so it is still in progress when its object
        // goes.
        Processor& processor = MakeProcessor(std::make_shared<ScriptedGraph>(journal, std::deque<Status>{}));
        Step();
        // Drops the "run" of the first step. A second "run" in the step after the destruction
        // would show up beside "abort".
        journal->clear();
        Engine::Object::Destroy(&processor.GetGameObject());
        Step();
        EXPECT_EQ(*journal, (std::vector<std::string>{"abort"}));
    }

    TEST_F(ProcessorUpdateTest, IntervalModeRunsInTheFirstFrameAndThenWhenTheIntervalHasPassed)
    {
        Journal journal = MakeJournal();
        Processor& processor = MakeProcessor(std::make_shared<ScriptedGraph>(journal, std::deque<Status>{}),
                                             UpdateLoop::Forever, UpdateTime::Interval);
        std::vector<int64_t> frames;
        // Before-iteration is raised once in each iteration, so the frame numbers it collects are
        // the frames in which the processor ran.
        processor.EventBeforeIteration.Subscribe([&frames] { frames.push_back(Engine::Time::FrameCount()); });
        Step(70);
        // 0.5 s is 32 frames of 1/64 s; frame 33 lands exactly on the interval and runs.
        EXPECT_EQ(frames, (std::vector<int64_t>{1, 33, 65}));
    }

    TEST_F(ProcessorUpdateTest, IntervalModeReadsItsIntervalAnewInEveryFrame)
    {
        Journal journal = MakeJournal();
        // One value is read per frame. Frame 1 runs whatever it reads; frame 2 reads 1.0 with only
        // 1/64 s gone and waits; frame 3 reads 0.0 and frame 4 reads -1.0, and both run; from
        // frame 5 on 100.0 holds it back. Had the first interval been kept, frames 3 and 4 would
        // have waited as well.
        auto interval = std::make_unique<ReadsInTurn>(std::vector<double>{1.0, 1.0, 0.0, -1.0, 100.0});
        Processor& processor = m_Scene.CreateGameObject("Agent").AddComponent<Processor>(
            std::make_shared<ScriptedGraph>(journal, std::deque<Status>{}), UpdateLoop::Forever, UpdateTime::Interval,
            Common::PropertyGetDecimal(std::move(interval)));
        std::vector<int64_t> frames;
        processor.EventBeforeIteration.Subscribe([&frames] { frames.push_back(Engine::Time::FrameCount()); });
        Step(6);
        // A zero or negative interval runs in every frame.
        EXPECT_EQ(frames, (std::vector<int64_t>{1, 3, 4}));
    }

    TEST_F(ProcessorUpdateTest, ManualModeRunsOnlyOnTickAndTickDoesNothingInTheOtherModes)
    {
        struct Case
        {
            UpdateTime Mode;
            // Total runs after the frames and again after the ticks. Nobody listens to the events
            // here and the graph never finishes, so each journal entry is one run. In Interval
            // mode three frames are far short of the interval, which leaves the run of the first
            // frame.
            size_t RunsAfterThreeFrames;
            size_t RunsAfterTwoTicks;
        };
        for (const Case& c : std::vector<Case>{{UpdateTime::Manual, 0, 2},
                                               {UpdateTime::EveryFrame, 3, 3},
                                               {UpdateTime::Interval, 1, 1}})
        {
            SCOPED_TRACE(static_cast<int>(c.Mode));
            // Processors of earlier cases are still in the scene and go on stepping, but they
            // write to their own journals and do not disturb this count.
            Journal journal = MakeJournal();
            Processor& processor =
                MakeProcessor(std::make_shared<ScriptedGraph>(journal, std::deque<Status>{}), UpdateLoop::Forever, c.Mode);
            Step(3);
            EXPECT_EQ(journal->size(), c.RunsAfterThreeFrames);
            processor.Tick();
            processor.Tick();
            EXPECT_EQ(journal->size(), c.RunsAfterTwoTicks);
        }
    }

    TEST_F(ProcessorGuardTest, TickBeforeTheProcessorHasAwokenDoesNothing)
    {
        Journal journal = MakeJournal();
        Engine::GameObject& object = m_Scene.CreateGameObject("Sleeper");
        // Switched off before the component is added, which keeps the processor from awaking when
        // it is attached. In the other order the first Tick would already run the graph.
        object.SetActive(false);
        Processor& processor = object.AddComponent<Processor>(
            std::make_shared<ScriptedGraph>(journal, std::deque<Status>{}), UpdateLoop::Forever, UpdateTime::Manual);
        Listen(processor, journal);
        processor.Tick();
        // Not even before-iteration was raised, so the call was turned away before the iteration
        // began.
        EXPECT_TRUE(journal->empty());

        object.SetActive(true);
        processor.Tick();
        // The refused Tick was not saved up: after activation one Tick gives exactly one
        // iteration.
        EXPECT_EQ(*journal, (std::vector<std::string>{"before", "start", "run", "after"}));
    }

    TEST_F(ProcessorGuardTest, ATickFromInsideAnIterationDoesNothing)
    {
        Journal journal = MakeJournal();
        Processor& processor =
            MakeProcessor(std::make_shared<ScriptedGraph>(journal, std::deque<Status>{}), UpdateLoop::Forever,
                          UpdateTime::Manual);
        Listen(processor, journal);
        // Ticks at two points of the iteration, one before the graph runs and one after it.
        // Without the guard each would open another iteration inside the first, and the journal
        // would show a second "before".
        processor.EventStart.Subscribe([&processor] { processor.Tick(); });
        processor.EventAfterIteration.Subscribe([&processor] { processor.Tick(); });
        processor.Tick();
        EXPECT_EQ(*journal, (std::vector<std::string>{"before", "start", "run", "after"}));
    }

    TEST_F(ProcessorGuardTest, ATaskThatTicksItsOwnProcessorDoesNotRecurseAndTheTraceSaysSoOnce)
    {
        Journal journal = MakeJournal();
        GraphBuilder<BehaviorTree> tree;
        auto& entry = tree.Add<NodeBehaviorTreeEntry>();
        auto& task = tree.Add<NodeBehaviorTreeTask>();
        // Here the call comes from the graph's own work and not from a listener, so the guard has
        // to hold while the tree is running too.
        task.Instructions() = List(std::make_unique<TickOwnProcessor>(journal));
        Wire(entry, task);
        Processor& processor = MakeProcessor(tree.Shared(), UpdateLoop::Forever, UpdateTime::Manual);
        // Made before the first Tick, so that it is there to note the refused call.
        ProcessorTrace trace(processor);
        processor.Tick();
        EXPECT_EQ(*journal, (std::vector<std::string>{"tick from task"}));
        // The refused Tick does no harm to the outer one: the iteration ends normally and leaves
        // the tree running.
        EXPECT_EQ(processor.Status(), Status::Running);

        // The first of these ticks finishes the task, the second restarts the tree and runs the
        // instruction again. That gives two refused calls in three iterations, enough to show that
        // the trace does not repeat its line.
        processor.Tick();
        processor.Tick();
        ASSERT_EQ(journal->size(), 2u) << "the task started again after the restart, ticking its processor again";
        const std::vector<std::string> lines = BehaviorLines(m_Scene);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Agent: Processor Update from inside its own iteration is ignored"), 1);
    }

    TEST_F(ProcessorLoopTest, RestartClearsStatusesAndRestartsValuesInPlace)
    {
        Processor& processor = Bare();
        RuntimeData& data = processor.RuntimeData();
        int statusEvents = 0;
        data.EventChangeStatus.Subscribe([&statusEvents] { ++statusEvents; });

        // Statuses and values are stored under a node identifier as plain text; no graph has to
        // contain such a node, so a bare processor is enough.
        data.SetStatus("a", Status::Success);
        data.SetStatus("a", Status::Success);
        EXPECT_EQ(statusEvents, 2) << "every store raises the event, changed or not";
        auto cycles = std::make_shared<ValueBehaviorTreeCycles>();
        // Raised above zero first, otherwise the reset by the restart could not be seen.
        cycles->Increase();
        data.SetValue("a", cycles);
        EXPECT_EQ(data.GetValue<ValueBehaviorTreeShuffle>("a"), nullptr) << "a value of another kind reads as none";
        // An identifier without an entry reads as Ready, the same answer as after a restart, so
        // callers need not ask whether a node has run.
        EXPECT_EQ(data.GetStatus("never-ran"), Status::Ready);

        processor.Restart();
        EXPECT_EQ(data.GetStatus("a"), Status::Ready);
        // The restart resets a value through the stored object and does not drop it, so a pointer
        // taken earlier stays valid and sees the count return to 0.
        EXPECT_EQ(data.GetValue<ValueBehaviorTreeCycles>("a"), cycles) << "the same object stays stored";
        EXPECT_EQ(cycles->Cycles(), 0);
        // Two from the stores and one from the restart, so a listener also learns of statuses
        // being cleared.
        EXPECT_EQ(statusEvents, 3);
    }
}
