/*
 * Checks how an instruction list runs: in order, without waiting between instant instructions, and
 * under a runner whose flag can cancel it. Most tests build a list from small helpers, start it to
 * get a task, move the frames on with Step and compare the shared journal with the expected lines.
 * The others cover what a run keeps alive, which runner is current during nested runs, and how
 * lists are stored and copied. The journal is shared, so tests that run several cases clear it
 * before each one.
 */
#include "Tests/Framework/VisualScripting/ScriptingFixture.h"

#include "Engine/Time/Time.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

namespace Veltrane::Runtime::VisualScripting::Testing
{
    namespace
    {
        using InstructionListTest = ScriptingTest;
        using Lines = std::vector<std::string>;

        std::unique_ptr<InstructionNote> Note(std::string label) { return std::make_unique<InstructionNote>(std::move(label)); }
        // The wait writes its label with ":begin" when it starts and ":end" once the given number
        // of frames has passed.
        std::unique_ptr<InstructionWaitFrames> Wait(std::string label, int frames)
        {
            return std::make_unique<InstructionWaitFrames>(std::move(label), frames);
        }
        // Fails at once by default, or after one frame when asked, so that faults can be tested
        // both during the starting call and later.
        std::unique_ptr<InstructionFail> Fail(std::string message, bool afterFrame = false)
        {
            return std::make_unique<InstructionFail>(std::move(message), afterFrame);
        }
        // Lets the list cancel or restore its own run from the inside. The flag is captured by
        // value, so the instruction shares ownership of it.
        std::unique_ptr<InstructionCall> SetFlag(std::shared_ptr<Flag> flag, bool value)
        {
            return std::make_unique<InstructionCall>([flag, value](const Common::Args&) { flag->Cancelled = value; });
        }

        // Turns the exception stored in a task into its text by rethrowing it. A task without an
        // exception skips the throw and falls through to the empty result, so cases that succeed
        // can use the same comparison.
        std::string FaultText(const Engine::Task& task)
        {
            try
            {
                if (task.Exception()) std::rethrow_exception(task.Exception());
            }
            catch (const std::exception& error)
            {
                return error.what();
            }
            return {};
        }

        // Waits until the test's switch is on, through Instruction::Until.
        class InstructionUntil : public Instruction
        {
        public:
            // Keeps only the address of the switch, so the test's variable must outlive the run
            // that watches it.
            explicit InstructionUntil(const bool* on) : m_On(on) {}
            Engine::Task Run(Common::Args) override
            {
                // A local copy lets the predicate capture the switch's address and not this
                // instruction, so testing it later does not depend on the instruction's members.
                const bool* on = m_On;
                auto predicate = [on] { return *on; };
                return Until(predicate);
            }

        private:
            const bool* m_On;
        };

        // Notes the name of the runner it starts under, then runs a nested list.
        class InstructionRunnerName : public Instruction
        {
        public:
            explicit InstructionRunnerName(InstructionList* nested = nullptr) : m_Nested(nested) {}
            Engine::Task Run(Common::Args args) override
            {
                const RunnerConfig* runner = InstructionList::CurrentRunner();
                Journal().push_back(runner ? runner->Name : "no runner");
                // The nested task is dropped, which suits the list used here because its only
                // instruction finishes during the call.
                if (m_Nested) m_Nested->Run(args, RunnerConfig::Named("inner"));
                // Asked again because the nested run put its own runner in place. This shows
                // whether the outer one came back.
                runner = InstructionList::CurrentRunner();
                Journal().push_back(runner ? runner->Name : "no runner");
                return Completed();
            }

        private:
            InstructionList* m_Nested;
        };
    }

    // The central table for running a list: each case gives the instructions, then states when the
    // run ends, what it wrote and how its task finished. Cancelling ends a run as a normal
    // completion, while a fault ends it as faulted.
    TEST_F(InstructionListTest, RunsInOrderStoppingAtTheFlagOrAFaultAndNeverWaitsAfterAnInstantInstruction)
    {
        using Build = std::function<InstructionList::Items(std::shared_ptr<Flag>)>;
        struct Case
        {
            const char* Name;
            // Receives the case's flag, so that a list can contain an instruction that sets the
            // very flag it runs under.
            Build Items;
            bool FlagBefore;
            // True when the task must already be complete as Run returns, before a frame has
            // passed.
            bool DoneAtOnce;
            // Frames to step before comparing. For "waits in turn" this is 3: two for the first
            // wait and one for the second, with nothing added by the notes between them.
            int Frames;
            Lines Expected;
            Engine::TaskStatus Status;
            std::string Fault;
        };
        using Engine::TaskStatus;
        const Case cases[] = {
            {"instant instructions", [](auto) { return Testing::Items(Note("a"), Note("b"), Note("c")); }, false, true, 0,
             {"a", "b", "c"}, TaskStatus::RanToCompletion, ""},
            {"flag set mid-list", [](auto flag) { return Testing::Items(Note("a"), SetFlag(flag, true), Note("b")); }, false,
             true, 0, {"a"}, TaskStatus::RanToCompletion, ""},
            {"flag set before the run", [](auto) { return Testing::Items(Note("a")); }, true, true, 0, {},
             TaskStatus::RanToCompletion, ""},
            {"flag set after a wait", [](auto flag) { return Testing::Items(Wait("w", 1), SetFlag(flag, true), Note("b")); },
             false, false, 1, {"w:begin", "w:end"}, TaskStatus::RanToCompletion, ""},
            {"fault at once", [](auto) { return Testing::Items(Note("a"), Fail("boom"), Note("b")); }, false, true, 0, {"a"},
             TaskStatus::Faulted, "boom"},
            {"fault after a frame", [](auto) { return Testing::Items(Note("a"), Fail("late", true), Note("b")); }, false,
             false, 1, {"a"}, TaskStatus::Faulted, "late"},
            {"waits in turn", [](auto) { return Testing::Items(Note("a"), Wait("w", 2), Note("b"), Wait("v", 1), Note("c")); },
             false, false, 3, {"a", "w:begin", "w:end", "b", "v:begin", "v:end", "c"}, TaskStatus::RanToCompletion, ""},
            {"disabled instructions and empty slots are skipped",
             [](auto) {
                 auto items = Testing::Items(Note("a"), Note("off"), Note("c"));
                 // Disables the middle note, and the next line puts an empty slot after it. The
                 // list becomes a, off, empty, c, of which only a and c may write.
                 items[1]->SetEnabled(false);
                 items.insert(items.begin() + 2, nullptr);
                 return items;
             },
             false, true, 0, {"a", "c"}, TaskStatus::RanToCompletion, ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Journal().clear();
            auto flag = std::make_shared<Flag>();
            // Set before the list starts, so a case that begins cancelled must not run even its
            // first instruction.
            flag->Cancelled = c.FlagBefore;
            InstructionList list(c.Items(flag));
            // Remembered to show that starting a list runs its instant part inside the call and
            // does not move the frame counter.
            int64_t frame = Engine::Time::FrameCount();
            Engine::Task task = list.Run(Common::Args(), RunnerConfig::Named("test", flag));
            EXPECT_EQ(task.IsCompleted(), c.DoneAtOnce);
            EXPECT_EQ(Engine::Time::FrameCount(), frame);
            Step(c.Frames);
            EXPECT_EQ(Journal(), c.Expected);
            EXPECT_EQ(task.Status(), c.Status);
            EXPECT_EQ(FaultText(task), c.Fault);
            // Two more frames give leftover work a chance to show itself, such as instructions
            // wrongly continued after a fault or a cancel.
            Step(2);
            EXPECT_EQ(Journal(), c.Expected) << "nothing runs after the list has ended";
        }
    }

    // The flag is looked at between instructions, so what counts is its state when the wait ends,
    // not whether it was ever set.
    TEST_F(InstructionListTest, FlagIsReadBeforeEachNextInstructionNotLatched)
    {
        struct Case
        {
            const char* Name;
            bool SetDuringWait;
            bool ClearBeforeItEnds;
            Lines Expected;
        };
        // In each case the wait runs to its end, because this instruction does not react to the
        // flag. Only the following note depends on it: set and kept drops "b", set and cleared in
        // time keeps it.
        const Case cases[] = {
            {"set and kept", true, false, {"w:begin", "w:end"}},
            {"set then cleared", true, true, {"w:begin", "w:end", "b"}},
            {"never set", false, false, {"w:begin", "w:end", "b"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Journal().clear();
            auto flag = std::make_shared<Flag>();
            InstructionList list(Testing::Items(Wait("w", 2), Note("b")));
            Engine::Task task = list.Run(Common::Args(), RunnerConfig::Named("test", flag));
            Step();
            // One of the wait's two frames has passed here, so the flag changes in the middle of
            // the wait. The next Step ends it and makes the list read the flag.
            flag->Cancelled = c.SetDuringWait;
            if (c.ClearBeforeItEnds) flag->Cancelled = false;
            Step();
            EXPECT_EQ(Journal(), c.Expected);
            EXPECT_TRUE(task.IsCompletedSuccessfully());
        }
    }

    // A started run must own what it needs. Neither the list object nor the starter's pointer to
    // the flag has to stay around until it finishes.
    TEST_F(InstructionListTest, UnawaitedListOutlivesItsStarterAndKeepsItsFlagAlive)
    {
        // A weak pointer observes the flag without keeping it alive, so it shows when the run
        // itself lets go.
        std::weak_ptr<Flag> watched;
        Engine::Task task;
        {
            auto flag = std::make_shared<Flag>();
            watched = flag;
            // The list and the local flag pointer both end with this block, while the wait still
            // has its two frames to go.
            InstructionList list(Testing::Items(Note("a"), Wait("w", 2), Note("b")));
            task = list.Run(Common::Args(), RunnerConfig::Named("orphan", flag));
        }
        EXPECT_FALSE(watched.expired()) << "the run holds its flag";
        Step(2);
        EXPECT_EQ(Journal(), (Lines{"a", "w:begin", "w:end", "b"})) << "the run went on without its list";
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_TRUE(watched.expired()) << "the flag is let go when the run ends";

        // Cancelling through a flag nobody else holds any more still works while the run lives.
        Journal().clear();
        {
            auto flag = std::make_shared<Flag>();
            watched = flag;
            InstructionList list(Testing::Items(Wait("w", 1), Note("b")));
            task = list.Run(Common::Args(), RunnerConfig::Named("orphan", flag));
        }
        // The lock succeeds because the waiting run still owns the flag. The pointer it yields
        // lasts for this statement only, so the run is again the sole owner afterwards.
        watched.lock()->Cancelled = true;
        Step();
        EXPECT_EQ(Journal(), (Lines{"w:begin", "w:end"}));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }

    TEST_F(InstructionListTest, UntilEndsWhenItsPredicateHoldsOrWhenTheRunningListIsCancelled)
    {
        struct Case
        {
            const char* Name;
            bool SwitchOn;
            bool Cancel;
            Lines Expected;
        };
        // Both ways end the wait, and "b" tells them apart: after the predicate holds the list
        // goes on, after a cancel it stops before the note. The task completes successfully in
        // both.
        const Case cases[] = {
            {"predicate holds", true, false, {"b"}},
            {"list cancelled", false, true, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Journal().clear();
            // Declared before the list, whose instruction keeps its address, and starts off so
            // that the wait really begins.
            bool on = false;
            auto flag = std::make_shared<Flag>();
            InstructionList list(Testing::Items(std::make_unique<InstructionUntil>(&on), Note("b")));
            Engine::Task task = list.Run(Common::Args(), RunnerConfig::Named("test", flag));
            // Three frames with both the switch and the flag off, to show that the wait does not
            // end merely because time passes.
            Step(3);
            EXPECT_FALSE(task.IsCompleted()) << "waits while the predicate fails";
            on = c.SwitchOn;
            flag->Cancelled = c.Cancel;
            Step();
            EXPECT_TRUE(task.IsCompletedSuccessfully());
            EXPECT_EQ(Journal(), c.Expected);
        }

        bool on = true;
        InstructionList list(Testing::Items(std::make_unique<InstructionUntil>(&on)));
        // The predicate is tested before the first wait, so a switch that is already on lets the
        // run finish without a Step.
        EXPECT_TRUE(list.Run(Common::Args()).IsCompleted()) << "a predicate that holds does not wait";
    }

    // The current runner is the one whose list is starting an instruction. A nested run replaces
    // it for its own duration, and it is gone once the outermost run returns.
    TEST_F(InstructionListTest, CurrentRunnerIsTheListStartingTheInstructionAndNestedRunsRestoreIt)
    {
        // Declared before the outer list, because the outer instruction holds a plain pointer to
        // it.
        InstructionList inner(Testing::Items(std::make_unique<InstructionRunnerName>()));
        InstructionList outer(Testing::Items(std::make_unique<InstructionRunnerName>(&inner)));
        outer.Run(Common::Args(), RunnerConfig::Named("outer"));
        // The outer instruction writes its runner, then the nested list writes "inner" twice, as
        // its instruction has no list of its own to run in between. The last entry is the outer
        // instruction asking again.
        EXPECT_EQ(Journal(), (Lines{"outer", "inner", "inner", "outer"}));
        EXPECT_EQ(InstructionList::CurrentRunner(), nullptr);
    }

    TEST_F(InstructionListTest, ListHandsEachInstructionTheContextAndReadsBackWhatItWrites)
    {
        Engine::GameObject& self = m_Scene.CreateGameObject("Self");
        Engine::GameObject& target = m_Scene.CreateGameObject("Target");
        // Two notes that differ in label and enabled state. The disabled one has to be stored like
        // the other and is left out only when the list runs.
        const nlohmann::json stored = {
            {"m_Instructions",
             {{{"$type", "TestInstructionNote"}, {"m_IsEnabled", true}, {"m_Label", "on"}},
              {{"$type", "TestInstructionNote"}, {"m_IsEnabled", false}, {"m_Label", "off"}}}}};
        InstructionList list;
        Engine::FromJson(stored, list, "List.json");
        EXPECT_EQ(Engine::ToJson(list), stored);
        ASSERT_EQ(list.Length(), 2u);
        EXPECT_EQ(list.Get(0)->Title(), "Note") << "the default title is the catalogue title";

        InstructionList copy = list;
        // Adding through the copy also lengthens the original to three, so copying a list does not
        // give an independent one.
        copy.Add(std::make_unique<InstructionNote>("args", true));
        EXPECT_EQ(list.Length(), 3u) << "copies share their instructions";
        list.Run(Common::Args(&self, &target));
        // "off" is missing because it was read as disabled. The added note writes the names of
        // both objects it was handed, self first and target second.
        EXPECT_EQ(Journal(), (Lines{"on", "args(Self,Target)"}));
    }
}
