/*
 * Builds small behavior trees and checks the status that composites, decorators, tasks, the entry
 * and subgraph nodes answer when run. Scripted leaves give chosen answers and count their updates
 * and cancels, so a test sees which children a parent ticked, skipped or stopped as well as the
 * result. Statuses and per-node values are read through a processor, and they persist between runs
 * until something clears or restarts them. Most tests use a processor that stays idle and call Run
 * by hand, with Step only advancing waiting instructions. The tests on restarts give the tree to a
 * looping processor instead, so there each Step also ticks the tree.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeCycles.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeShuffle.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeParallel.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSelector.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSequence.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Decorators/Decorators.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeComposite.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeDecorator.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeSubgraph.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeTask.h"

#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/VisualScripting/ConditionList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        using BehaviorTreeTest = BehaviorTest;

        // A composite node over scripted children answering the given statuses.
        struct CompositeFixture
        {
            // Owns the nodes that Node and Children point to, so those raw pointers are valid only
            // as long as the fixture's graph lives.
            GraphBuilder<BehaviorTree> Tree;
            NodeBehaviorTreeComposite* Node = nullptr;
            std::vector<ScriptedNode*> Children;

            // Wires the children to one output in the order of the answers, so Children[i],
            // Updates()[i] and Cancels()[i] all belong to answers[i].
            CompositeFixture(std::unique_ptr<TComposite> composite, const std::vector<Status>& answers)
            {
                Node = &Tree.Add<NodeBehaviorTreeComposite>();
                Node->SetComposite(std::move(composite));
                for (Status answer : answers)
                {
                    ScriptedNode& child = Tree.Add<ScriptedNode>();
                    child.Answer = answer;
                    Wire(*Node, child);
                    Children.push_back(&child);
                }
            }

            // Runs the composite directly, with no entry node above it, so the status returned is
            // the composite's own.
            Status Tick(Processor& processor) { return Node->Run(processor, *Tree); }

            // Totals since construction, not per tick: a leaf ticked on three runs reads 3.
            std::vector<int> Updates() const
            {
                std::vector<int> updates;
                for (const ScriptedNode* child : Children) updates.push_back(child->Updates);
                return updates;
            }
            std::vector<int> Cancels() const
            {
                std::vector<int> cancels;
                for (const ScriptedNode* child : Children) cancels.push_back(child->Cancels);
                return cancels;
            }
        };

        // R is Ready and N is Running; mixing them up silently changes what a table row means.
        constexpr Status R = Status::Ready;
        constexpr Status N = Status::Running;
        constexpr Status S = Status::Success;
        constexpr Status F = Status::Failure;
    }

    // Two different gaps give the same answer: a tree with no nodes at all, and an entry whose
    // output has no connection.
    TEST_F(BehaviorTreeTest, AnEmptyTreeAndAnEntryWithoutAWireSucceed)
    {
        Processor& processor = Bare();
        BehaviorTree empty;
        EXPECT_EQ(empty.Run(processor), Status::Success);
        GraphBuilder<BehaviorTree> tree;
        tree.Add<NodeBehaviorTreeEntry>();
        EXPECT_EQ(tree->Run(processor), Status::Success);
    }

    // The child changes its answer after the first run, so a second tick of it would show up both
    // as Success and as a second update.
    TEST_F(BehaviorTreeTest, AFinishedEntryAnswersItsStatusWithoutTickingAnything)
    {
        Processor& processor = Bare();
        GraphBuilder<BehaviorTree> tree;
        auto& entry = tree.Add<NodeBehaviorTreeEntry>();
        auto& child = tree.Add<ScriptedNode>();
        child.Answer = Status::Failure;
        Wire(entry, child);
        EXPECT_EQ(tree->Run(processor), Status::Failure);
        // Has no effect on the next run: the entry has already stored Failure, and nothing clears
        // it in between.
        child.Answer = Status::Success;
        EXPECT_EQ(tree->Run(processor), Status::Failure);
        EXPECT_EQ(child.Updates, 1);
    }

    TEST_F(BehaviorTreeTest, SelectorAnswersAgainstItsChildren)
    {
        struct Case
        {
            std::vector<Status> Children;
            Status Answer;
            std::vector<int> Updates;
            // Counts calls to Cancel, whatever state the child is in, so a child that was not
            // reached can still count one.
            std::vector<int> Cancels;
        };
        // In {F, N, S} the first child fails, the second answers Running and ends the walk, and
        // the third is cancelled without having been updated: updates {1, 1, 0}, cancels {0, 0,
        // 1}. A selector with no children succeeds instead of failing.
        const std::vector<Case> cases = {
            {{}, S, {}, {}},
            {{F, N, S}, N, {1, 1, 0}, {0, 0, 1}},
            {{S, F}, S, {1, 0}, {0, 1}},
            {{F, F}, F, {1, 1}, {0, 0}},
            // A child answering Ready is passed over like a failed one; the last answer is the selector's.
            {{R, F}, F, {1, 1}, {0, 0}},
            {{F, R}, R, {1, 1}, {0, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::PrintToString(c.Children));
            // A new processor for each row starts with no stored statuses, so no row depends on
            // the one before it.
            Processor& processor = Bare();
            CompositeFixture fixture(std::make_unique<CompositeSelector>(), c.Children);
            EXPECT_EQ(fixture.Tick(processor), c.Answer);
            EXPECT_EQ(fixture.Updates(), c.Updates);
            EXPECT_EQ(fixture.Cancels(), c.Cancels);
        }
    }

    // The failed child keeps its stored Failure, and later ticks go straight to the running one.
    // Over three ticks that gives one update for the first child and three for the second.
    TEST_F(BehaviorTreeTest, SelectorSkipsChildrenThatFailedOnEarlierTicks)
    {
        Processor& processor = Bare();
        CompositeFixture fixture(std::make_unique<CompositeSelector>(), {F, N});
        EXPECT_EQ(fixture.Tick(processor), N);
        EXPECT_EQ(fixture.Tick(processor), N);
        // Changing the answer between ticks stands in for work that finishes later.
        fixture.Children[1]->Answer = S;
        EXPECT_EQ(fixture.Tick(processor), S);
        EXPECT_EQ(fixture.Updates(), (std::vector<int>{1, 3}));
    }

    TEST_F(BehaviorTreeTest, AFinishedSelectorTickedAgainAnswersItsStoredStatus)
    {
        // A parent sequence re-runs its finished children every tick. The selector must then neither
        // run its fallback after a success nor succeed once every child has failed.
        struct Case
        {
            std::vector<Status> Children;
            Status Answer;
            std::vector<int> Updates;
        };
        // With {S, S} the first tick stops at child 0, and two more ticks must leave the counts at
        // {1, 0}. With {F, F} both children are tried once, and the counts stay at {1, 1}.
        for (const Case& c : std::vector<Case>{{{S, S}, S, {1, 0}}, {{F, F}, F, {1, 1}}})
        {
            Processor& processor = Bare();
            CompositeFixture fixture(std::make_unique<CompositeSelector>(), c.Children);
            EXPECT_EQ(fixture.Tick(processor), c.Answer);
            EXPECT_EQ(fixture.Tick(processor), c.Answer);
            EXPECT_EQ(fixture.Tick(processor), c.Answer);
            EXPECT_EQ(fixture.Updates(), c.Updates);
        }
    }

    TEST_F(BehaviorTreeTest, SequenceAnswersAgainstItsChildren)
    {
        struct Case
        {
            std::vector<Status> Children;
            Status Answer;
            std::vector<int> Updates;
            std::vector<int> Cancels;
        };
        // A Running child ends the tick but leaves the children after it alone, unlike in a
        // selector: {S, N, S} has no cancels. A failure does cancel them: {F, N, R} updates only
        // the first child and cancels the other two.
        const std::vector<Case> cases = {
            {{}, S, {}, {}},
            {{S, N, S}, N, {1, 1, 0}, {0, 0, 0}},
            {{F, N, R}, F, {1, 0, 0}, {0, 1, 1}},
            {{S, S}, S, {1, 1}, {0, 0}},
            // Ready counts as not failed.
            {{R, S}, S, {1, 1}, {0, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::PrintToString(c.Children));
            Processor& processor = Bare();
            CompositeFixture fixture(std::make_unique<CompositeSequence>(), c.Children);
            EXPECT_EQ(fixture.Tick(processor), c.Answer);
            EXPECT_EQ(fixture.Updates(), c.Updates);
            EXPECT_EQ(fixture.Cancels(), c.Cancels);
        }
    }

    // Real tasks are used because a task needs at least two runs, one to start its list and one to
    // report the result, so the sequence moves forward over several ticks.
    TEST_F(BehaviorTreeTest, SequenceRunsItsFinishedChildrenAgainEveryTick)
    {
        Processor& processor = Bare();
        GraphBuilder<BehaviorTree> tree;
        auto& sequence = tree.Add<NodeBehaviorTreeComposite>();
        sequence.SetComposite(std::make_unique<CompositeSequence>());
        auto& first = tree.Add<NodeBehaviorTreeTask>();
        auto& second = tree.Add<NodeBehaviorTreeTask>();
        auto& third = tree.Add<ScriptedNode>();
        // The first task keeps its empty list and finishes at once; this one needs two scheduler
        // pumps, which holds the sequence at its second child.
        second.Instructions() = List(std::make_unique<WaitFrames>(2));
        Wire(sequence, first);
        Wire(sequence, second);
        Wire(sequence, third);

        EXPECT_EQ(sequence.Run(processor, *tree), N) << "the first task has just started";
        EXPECT_EQ(sequence.Run(processor, *tree), N) << "the first task answers Success; the second starts";
        EXPECT_EQ(third.Updates, 0);
        EXPECT_EQ(first.GetStatus(processor), S);
        // Pumps the scheduler twice so the wait runs out. The processor is manual and has no
        // graph, so stepping does not tick the sequence.
        Step(2);
        // One tick now passes through all three children: both tasks answer Success again and the
        // leaf gets its first update.
        EXPECT_EQ(sequence.Run(processor, *tree), S);
        EXPECT_EQ(third.Updates, 1);
    }

    // The rule names what makes the parallel succeed, not the status the children must have: under
    // AtLeastOneFailure, two successes and one failure answer Success.
    TEST_F(BehaviorTreeTest, ParallelWaitsForEveryChildAndThenAnswersByItsRule)
    {
        using When = CompositeParallel::SuccessWhen;
        struct Case
        {
            When Rule;
            int Successes;
            int Failures;
            Status Answer;
        };
        // The 2 to 2 rows fix the ties: neither MoreSuccess nor MoreFailure holds on equal counts,
        // so both answer Failure. The last two rows show rules that ignore the counts.
        const std::vector<Case> cases = {
            {When::AtLeastOneSuccess, 1, 2, S}, {When::AtLeastOneSuccess, 0, 3, F},
            {When::AtLeastOneFailure, 2, 1, S}, {When::AtLeastOneFailure, 3, 0, F},
            {When::AllSuccess, 3, 0, S},        {When::AllSuccess, 2, 1, F},
            {When::AllFailure, 0, 3, S},        {When::AllFailure, 1, 2, F},
            {When::MoreSuccess, 2, 1, S},       {When::MoreSuccess, 2, 2, F},
            {When::MoreFailure, 1, 2, S},       {When::MoreFailure, 2, 2, F},
            {When::AlwaysSuccess, 0, 3, S},     {When::AlwaysFailure, 3, 0, F},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(Engine::EnumToString(c.Rule)) + " " + std::to_string(c.Successes) + "/" +
                         std::to_string(c.Failures));
            // Successes come first and failures after them, so 2 and 1 become {S, S, F}. Each
            // child finishes on its first update, so a single tick is enough for the rule to
            // decide.
            std::vector<Status> children(static_cast<size_t>(c.Successes), S);
            children.insert(children.end(), static_cast<size_t>(c.Failures), F);
            Processor& processor = Bare();
            CompositeFixture fixture(std::make_unique<CompositeParallel>(c.Rule), children);
            EXPECT_EQ(fixture.Tick(processor), c.Answer);
        }
        // A value outside the enum must throw instead of falling through to some status.
        EXPECT_THROW(CompositeParallel(static_cast<When>(99)).Decide(1, 1), Engine::ArgumentOutOfRange);

        Processor& processor = Bare();
        // The failing child sits beside an unfinished one to show that a failure neither decides
        // the result early nor cancels its siblings.
        CompositeFixture unfinished(std::make_unique<CompositeParallel>(), {S, R, F});
        EXPECT_EQ(unfinished.Tick(processor), N) << "a child answering Ready is unfinished";
        EXPECT_EQ(unfinished.Tick(processor), N);
        EXPECT_EQ(unfinished.Updates(), (std::vector<int>{2, 2, 2})) << "every child runs every tick";
        EXPECT_EQ(unfinished.Cancels(), (std::vector<int>{0, 0, 0}));
    }

    TEST_F(BehaviorTreeTest, DecoratorsAnswerAgainstTheirChild)
    {
        struct Case
        {
            const char* Name;
            // A factory, not an instance, because each of the four child answers needs a decorator
            // of its own and the node takes ownership of it.
            std::function<std::unique_ptr<TDecorator>()> Make;
            // The decorator's answer for a child answering Ready, Running, Success, Failure; and whether
            // the child was cleared back to Ready.
            Status Answers[4];
            bool Clears[4];
        };
        // Running passes through every decorator here unchanged. Fail and Success replace even
        // Ready, while the others pass Ready on. The child is cleared exactly where a finished
        // answer is turned into Running: While Fail clears after F, which it will retry, but not
        // after S, which ends it.
        const std::vector<Case> cases = {
            {"Invert", [] { return std::make_unique<DecoratorInvert>(); }, {R, N, F, S}, {false, false, false, false}},
            {"Fail", [] { return std::make_unique<DecoratorFail>(); }, {F, N, F, F}, {false, false, false, false}},
            {"Success", [] { return std::make_unique<DecoratorSuccess>(); }, {S, N, S, S}, {false, false, false, false}},
            {"Running", [] { return std::make_unique<DecoratorRunning>(); }, {R, N, N, N}, {false, false, true, true}},
            {"Repeat", [] { return std::make_unique<DecoratorRepeat>(); }, {R, N, N, N}, {false, false, true, true}},
            {"WhileFail", [] { return std::make_unique<DecoratorWhileFail>(); }, {R, N, S, N}, {false, false, false, true}},
            {"WhileSuccess", [] { return std::make_unique<DecoratorWhileSuccess>(); }, {R, N, N, F},
             {false, false, true, false}},
        };
        // The order must match the columns of Answers and Clears, which are read with the same
        // index.
        const Status childAnswers[4] = {R, N, S, F};
        for (const Case& c : cases)
            for (int i = 0; i < 4; ++i)
            {
                SCOPED_TRACE(std::string(c.Name) + " over " + std::string(StatusName(childAnswers[i])));
                Processor& processor = Bare();
                GraphBuilder<BehaviorTree> tree;
                auto& decorator = tree.Add<NodeBehaviorTreeDecorator>();
                decorator.SetDecorator(c.Make());
                auto& child = tree.Add<ScriptedNode>();
                child.Answer = childAnswers[i];
                Wire(decorator, child);
                EXPECT_EQ(decorator.Run(processor, *tree), c.Answers[i]);
                // A child that answers Ready or Running is left out, since a Ready status there
                // would come from its own answer and not from clearing.
                const bool cleared = IsFinished(child.Answer) && child.GetStatus(processor) == Status::Ready;
                EXPECT_EQ(cleared, c.Clears[i]);
            }
    }

    TEST_F(BehaviorTreeTest, ADecoratorWithMissingPiecesAnswersAFixedStatus)
    {
        Processor& processor = Bare();
        GraphBuilder<BehaviorTree> tree;
        auto& bare = tree.Add<NodeBehaviorTreeDecorator>();
        // Has to be set to null explicitly, because a new decorator node already comes with a
        // decorator, as the inverted result of the last case below shows.
        bare.SetDecorator(nullptr);
        EXPECT_EQ(bare.Run(processor, *tree), F) << "no decorator";
        auto& unwired = tree.Add<NodeBehaviorTreeDecorator>();
        EXPECT_EQ(unwired.Run(processor, *tree), S) << "no wire: an undecorated node";
        auto& dangling = tree.Add<NodeBehaviorTreeDecorator>();
        // Pushed by hand because Wire can only connect to a node that exists; this id belongs to
        // none in the tree.
        dangling.Ports().Outputs().front()->Connections().push_back(Connection("nowhere"));
        EXPECT_EQ(dangling.Run(processor, *tree), F) << "a child that is not found counts as Success, inverted";
    }

    // The child fails every time, so Failure can be told from Running on the cycles before the
    // last and from Ready once the repeat is done.
    TEST_F(BehaviorTreeTest, RepeatRunsItsChildUpToItsTimesAndThenStopsTickingIt)
    {
        struct Case
        {
            double Times;
            int Cycles;
        };
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Fractions are cut off, so 2.7 gives 2 cycles, and zero or a negative count still gives
        // one. Converting infinity or NaN to an integer is undefined in C++, so those rows pin a
        // defined result of one cycle.
        for (const Case& c : std::vector<Case>{{3.0, 3}, {0.0, 1}, {2.7, 2}, {-4.0, 1}, {inf, 1}, {nan, 1}})
        {
            SCOPED_TRACE(c.Times);
            Processor& processor = Bare();
            GraphBuilder<BehaviorTree> tree;
            auto& decorator = tree.Add<NodeBehaviorTreeDecorator>();
            decorator.SetDecorator(std::make_unique<DecoratorRepeat>(Common::PropertyGetDecimal(c.Times)));
            auto& child = tree.Add<ScriptedNode>();
            child.Answer = F;
            Wire(decorator, child);
            // Covers the cycles before the last: for 3 it expects Running twice, and for a single
            // cycle it does not run at all.
            for (int cycle = 1; cycle < c.Cycles; ++cycle) EXPECT_EQ(decorator.Run(processor, *tree), N);
            EXPECT_EQ(decorator.Run(processor, *tree), F) << "the last cycle answers the child's result";
            EXPECT_EQ(decorator.Run(processor, *tree), R) << "done: the child is no longer ticked";
            // Must be checked before the restart below, which lets the child be ticked again.
            EXPECT_EQ(child.Updates, c.Cycles);
            // Clearing sets statuses back but leaves the cycle count, so the repeat still counts
            // as done.
            decorator.ClearNodes(processor, *tree);
            EXPECT_EQ(decorator.Run(processor, *tree), R) << "clearing never resets the count";
            processor.RuntimeData().Restart();
            // The count starts over, so this is cycle one again: the child's Failure if one cycle
            // is all there is, otherwise Running.
            EXPECT_EQ(decorator.Run(processor, *tree), c.Cycles == 1 ? F : N) << "a restart does";
        }
    }

    // Three ticks reach the child, two failing and one succeeding; the fourth answers Ready
    // without an update, which keeps the count at 3.
    TEST_F(BehaviorTreeTest, WhileFailRunsItsChildAgainUntilItSucceeds)
    {
        Processor& processor = Bare();
        GraphBuilder<BehaviorTree> tree;
        auto& decorator = tree.Add<NodeBehaviorTreeDecorator>();
        decorator.SetDecorator(std::make_unique<DecoratorWhileFail>());
        auto& child = tree.Add<ScriptedNode>();
        Wire(decorator, child);
        child.Answer = F;
        EXPECT_EQ(decorator.Run(processor, *tree), N);
        EXPECT_EQ(decorator.Run(processor, *tree), N);
        child.Answer = S;
        EXPECT_EQ(decorator.Run(processor, *tree), S);
        EXPECT_EQ(decorator.Run(processor, *tree), R) << "a finished While Fail does not tick its child";
        EXPECT_EQ(child.Updates, 3);
    }

    // The first run answers Running even if the list has already ended inside the start, so the
    // outcome is visible only from the second run on. A parent therefore needs at least two ticks
    // for any of these tasks.
    TEST_F(BehaviorTreeTest, ATaskAnswersRunningWhenItStartsAndThenHowItsListEnded)
    {
        struct Case
        {
            const char* Name;
            std::function<VisualScripting::InstructionList(Journal)> Instructions;
            Status Second;
        };
        // The faulting instruction throws straight out of its Run, during the start. The exception
        // must not escape the task's first tick, which still answers Running; the fault appears as
        // Failure on the second.
        const std::vector<Case> cases = {
            {"an empty list", [](Journal) { return VisualScripting::InstructionList(); }, S},
            {"a list that completes inside the start",
             [](Journal journal) { return List(std::make_unique<Note>(journal, "done")); }, S},
            // A faulted list is a failure, not a success.
            {"a list that faults", [](Journal) { return List(std::make_unique<Explode>()); }, F},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Processor& processor = Bare();
            GraphBuilder<BehaviorTree> tree;
            auto& task = tree.Add<NodeBehaviorTreeTask>();
            task.Instructions() = c.Instructions(MakeJournal());
            EXPECT_EQ(task.Run(processor, *tree), N);
            EXPECT_EQ(task.Run(processor, *tree), c.Second);
            EXPECT_EQ(task.Run(processor, *tree), c.Second) << "a finished task answers its stored status";
        }
    }

    TEST_F(BehaviorTreeTest, ATaskWhoseListWasCancelledCountsAsDone)
    {
        Processor& processor = Bare();
        GraphBuilder<BehaviorTree> tree;
        auto& task = tree.Add<NodeBehaviorTreeTask>();
        // Long enough that the list is still waiting when it is cancelled, since the scene is not
        // stepped here.
        task.Instructions() = List(std::make_unique<WaitFrames>(10));
        EXPECT_EQ(task.Run(processor, *tree), N);
        EXPECT_EQ(task.Run(processor, *tree), N);
        // Cancels the engine task itself, not the node, so the node learns of it only on its next
        // tick. The answer is then Success, while a faulted list answers Failure.
        task.GetValue<ValueBehaviorTreeTask>(processor)->Task()->Cancel();
        EXPECT_EQ(task.Run(processor, *tree), S);
    }

    // Immediately gives up on the first tick after the flag drops. WhenComplete stays Running
    // until the task's one-frame wait is over. Both end in Failure.
    TEST_F(BehaviorTreeTest, ConditionsThatStopHoldingStopANodeAtOnceOrWhenItsWorkCompletes)
    {
        for (Stop stop : {Stop::Immediately, Stop::WhenComplete})
        {
            SCOPED_TRACE(std::string(Engine::EnumToString(stop)));
            Processor& processor = Bare();
            GraphBuilder<BehaviorTree> tree;
            auto& composite = tree.Add<NodeBehaviorTreeComposite>();
            // Shared with the condition, so the test can change the outcome while the node is
            // running.
            auto holds = std::make_shared<bool>(true);
            composite.Conditions().Add(std::make_unique<Flag>(holds));
            composite.SetStop(stop);
            auto& task = tree.Add<NodeBehaviorTreeTask>();
            task.Instructions() = List(std::make_unique<WaitFrames>(1));
            Wire(composite, task);

            EXPECT_EQ(composite.Run(processor, *tree), N);
            *holds = false;
            if (stop == Stop::WhenComplete)
            {
                // The flag is already false here, but the wait has not been pumped yet; the Step
                // that follows completes it.
                EXPECT_EQ(composite.Run(processor, *tree), N) << "keeps working while the task runs";
                Step();
            }
            // Even a selector that has just succeeded ends in Failure.
            EXPECT_EQ(composite.Run(processor, *tree), F);
            // Holds for both modes, so the task's record is marked cancelled even when its list
            // was allowed to finish.
            EXPECT_TRUE(task.GetValue<ValueBehaviorTreeTask>(processor)->IsCancelled());
        }
    }

    // A parallel is used so that a single tick leaves one child Running and another finished,
    // which shows that an abort treats them differently.
    TEST_F(BehaviorTreeTest, AbortingTheTreeCancelsEveryRunningNodeAndEveryTaskRecord)
    {
        Processor& processor = Bare();
        GraphBuilder<BehaviorTree> tree;
        auto& entry = tree.Add<NodeBehaviorTreeEntry>();
        auto& parallel = tree.Add<NodeBehaviorTreeComposite>();
        parallel.SetComposite(std::make_unique<CompositeParallel>());
        auto& running = tree.Add<NodeBehaviorTreeTask>();
        running.Instructions() = List(std::make_unique<WaitFrames>(10));
        auto& finished = tree.Add<ScriptedNode>();
        Wire(entry, parallel);
        Wire(parallel, running);
        Wire(parallel, finished);

        // Entry, parallel and waiting task are now all Running, while the scripted leaf has
        // already stored Success.
        EXPECT_EQ(tree->Run(processor), N);
        tree->Abort(processor);
        EXPECT_EQ(entry.GetStatus(processor), F);
        EXPECT_EQ(parallel.GetStatus(processor), F);
        EXPECT_EQ(running.GetStatus(processor), F);
        EXPECT_EQ(finished.GetStatus(processor), S) << "only Running statuses change";
        EXPECT_TRUE(running.GetValue<ValueBehaviorTreeTask>(processor)->IsCancelled());
    }

    TEST_F(BehaviorTreeTest, AListStoppedByAForeverRestartNeverResumesBesideTheNewOne)
    {
        // The tree fails while its task's list waits; the restart that follows must not lower the flag
        // the abort raised, or the old list would go on next to the one the restarted task starts.
        Journal journal = MakeJournal();
        GraphBuilder<BehaviorTree> tree;
        auto& entry = tree.Add<NodeBehaviorTreeEntry>();
        auto& guard = tree.Add<NodeBehaviorTreeComposite>();
        auto holds = std::make_shared<bool>(true);
        guard.Conditions().Add(std::make_unique<Flag>(holds));
        auto& task = tree.Add<NodeBehaviorTreeTask>();
        task.Instructions() = List(std::make_unique<WaitFrames>(5), std::make_unique<Note>(journal, "after the wait"));
        Wire(entry, guard);
        Wire(guard, task);
        // Uses the default loop, so each Step ticks the tree, and a tree that has ended starts
        // over on a later Step.
        Processor& processor = MakeProcessor(tree.Shared());

        Step();
        // Keeps the first record alive past the restart, so its flag can still be read and its
        // address cannot be reused by the new record.
        std::shared_ptr<ValueBehaviorTreeTask> first = task.GetValue<ValueBehaviorTreeTask>(processor);
        *holds = false;
        Step();
        EXPECT_EQ(processor.Status(), F);
        *holds = true;
        Step();
        // Frame 3: the flag holds again, so the guard lets the task start its list a second time,
        // two frames after the first start.
        EXPECT_EQ(processor.Status(), N) << "restarted, with the task started anew";
        EXPECT_TRUE(first->IsCancelled());
        EXPECT_NE(task.GetValue<ValueBehaviorTreeTask>(processor), first) << "a fresh record for the new list";
        // The old list's wait ends in frame 5, the new one's in frame 7.
        Step(2);
        EXPECT_TRUE(journal->empty()) << "the old list stopped at the end of its wait";
        Step(2);
        // Exactly one line by frame 7: a second one would mean that the old list had gone on as
        // well.
        EXPECT_EQ(*journal, (std::vector<std::string>{"after the wait"}));
    }

    TEST_F(BehaviorTreeTest, ATaskWithAnEmptyListRenewsOnlyARecordNobodyElseHolds)
    {
        // An empty list finishes at once, so its record is renewed in place when only the runtime data
        // holds it; a record held elsewhere must stay as it was, and the start stores a fresh one.
        GraphBuilder<BehaviorTree> tree;
        auto& entry = tree.Add<NodeBehaviorTreeEntry>();
        auto& task = tree.Add<NodeBehaviorTreeTask>();
        Wire(entry, task);
        Processor& processor = MakeProcessor(tree.Shared(), UpdateLoop::Forever);
        int entries = 0;
        // Counts changes to the stored entries, which shows how often a start writes its record.
        const Engine::EventToken token = processor.RuntimeData().EventChangeEntries.Subscribe([&] { ++entries; });

        // Takes two frames per start, one to launch the empty list and one to read its result, and
        // hands back the record, which the caller then holds.
        auto start = [&] {
            // Ready, then Running with the list started, then Success, then a restart.
            Step();
            EXPECT_EQ(task.GetStatus(processor), N);
            Step();
            EXPECT_EQ(task.GetStatus(processor), S);
            return task.GetValue<ValueBehaviorTreeTask>(processor);
        };
        std::shared_ptr<ValueBehaviorTreeTask> first = start();
        ASSERT_TRUE(first);
        // Kept only to compare addresses later; it is not dereferenced and does not count as a
        // holder.
        const ValueBehaviorTreeTask* address = first.get();
        // Drops the only reference outside the runtime data. Without this the next start would
        // have to store a new record.
        first.reset();
        const int before = entries;
        std::shared_ptr<ValueBehaviorTreeTask> renewed = start();
        EXPECT_EQ(renewed.get(), address) << "nobody else held it: the same record";
        EXPECT_EQ(entries - before, 1) << "the start stores its record once";
        EXPECT_FALSE(renewed->IsCancelled()) << "the restart's abort is lowered for the new start";
        ASSERT_TRUE(renewed->Task().has_value());
        // The finished task stays in the record, so having a task does not mean that it is still
        // running.
        EXPECT_FALSE(renewed->IsRunning());

        // Held here through the restart's abort: the next start leaves it aborted and stores another.
        std::shared_ptr<ValueBehaviorTreeTask> fresh = start();
        EXPECT_NE(fresh, renewed);
        EXPECT_TRUE(renewed->IsCancelled());
        // The abort emptied the held record, and the new start did not put its own task there.
        EXPECT_FALSE(renewed->Task().has_value());
        EXPECT_FALSE(fresh->IsCancelled());
        // The handler refers to a local counter, while the processor belongs to the scene and
        // outlives the test body, so the subscription must end here.
        processor.RuntimeData().EventChangeEntries.Unsubscribe(token);
    }

    TEST_F(BehaviorTreeTest, ARandomCompositeDrawsAPermutationOfItsChildrenEachTimeItStarts)
    {
        // One child is the smallest case, where the only possible order is {0}.
        for (int children : {1, 4})
        {
            Processor& processor = Bare();
            CompositeFixture fixture(std::make_unique<CompositeRandomSequence>(), std::vector<Status>(children, S));
            for (int start = 0; start < 3; ++start)
            {
                EXPECT_EQ(fixture.Tick(processor), S);
                // A copy, so sorting it leaves the stored order alone. Sorted, it must read 0, 1,
                // 2, 3 for four children, with no index missing or repeated; that the order
                // differs between starts is not checked.
                std::vector<int32_t> order = fixture.Node->GetValue<ValueBehaviorTreeShuffle>(processor)->List();
                std::sort(order.begin(), order.end());
                std::vector<int32_t> expected(static_cast<size_t>(children));
                for (int i = 0; i < children; ++i) expected[static_cast<size_t>(i)] = i;
                EXPECT_EQ(order, expected);
                // Returns the node to Ready so that the next tick counts as a new start and draws
                // again; three starts give each child three updates.
                fixture.Node->ClearNodes(processor, *fixture.Tree);
            }
            EXPECT_EQ(fixture.Updates(), std::vector<int>(children, 3));
        }
    }

    TEST_F(BehaviorTreeTest, ARandomCompositeWhoseOrderNoLongerFitsItsChildrenDrawsItAgain)
    {
        // A restart empties the order while the node still reads Running (here, by hand): reading it
        // would index an empty list.
        for (bool selector : {true, false})
        {
            Processor& processor = Bare();
            std::unique_ptr<TComposite> composite;
            if (selector) composite = std::make_unique<CompositeRandomSelector>();
            else composite = std::make_unique<CompositeRandomSequence>();
            // Children that stay Running keep the composite Running too, so its second tick is a
            // continuation and not a start.
            CompositeFixture fixture(std::move(composite), {N, N, N});
            EXPECT_EQ(fixture.Tick(processor), N);
            std::shared_ptr<ValueBehaviorTreeShuffle> order = fixture.Node->GetValue<ValueBehaviorTreeShuffle>(processor);
            order->Restart();
            EXPECT_EQ(fixture.Tick(processor), N);
            // Read through the pointer taken before the restart, so the new order was drawn into
            // the same record.
            EXPECT_EQ(order->Length(), 3u);
        }
    }

    // Both nodes hold the same inner graph and run on one processor, so the statuses of its nodes
    // exist only once.
    TEST_F(BehaviorTreeTest, TwoSubgraphNodesNestingOneTreeShareItsStatuses)
    {
        Processor& processor = Bare();
        GraphBuilder<BehaviorTree> inner;
        auto& innerEntry = inner.Add<NodeBehaviorTreeEntry>();
        auto& leaf = inner.Add<ScriptedNode>();
        Wire(innerEntry, leaf);

        GraphBuilder<BehaviorTree> outer;
        auto& entry = outer.Add<NodeBehaviorTreeEntry>();
        auto& sequence = outer.Add<NodeBehaviorTreeComposite>();
        sequence.SetComposite(std::make_unique<CompositeSequence>());
        auto& first = outer.Add<NodeBehaviorTreeSubgraph>();
        auto& second = outer.Add<NodeBehaviorTreeSubgraph>();
        first.SetGraph(inner.Shared());
        second.SetGraph(inner.Shared());
        Wire(entry, sequence);
        Wire(sequence, first);
        Wire(sequence, second);

        // A single run: the first subgraph node finishes the inner entry, and the second gets that
        // stored Success without reaching the leaf.
        EXPECT_EQ(outer->Run(processor), S);
        EXPECT_EQ(leaf.Updates, 1) << "the second place finds the first one's finished tree";
        EXPECT_EQ(second.GetStatus(processor), S);
    }

    TEST_F(BehaviorTreeTest, ASubgraphNodeWithoutAGraphSucceeds)
    {
        Processor& processor = Bare();
        GraphBuilder<BehaviorTree> tree;
        auto& node = tree.Add<NodeBehaviorTreeSubgraph>();
        EXPECT_EQ(node.Run(processor, *tree), S);
        // The text must also cope with the absent graph and shows a placeholder where its name
        // would stand.
        EXPECT_EQ(node.ToString(), "(none):" + node.Id().String());
    }
}
