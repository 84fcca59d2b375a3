/*
 * Exercises pooled runners, each holding its own deep copy of a sequence so that one value can
 * play several times at once. A template is an inactive object carrying a runner and a pool.
 * Picking takes a resting runner or makes more, marks it busy and names it after the run;
 * restoring puts it back to rest. A pooled run wraps these two steps around a played task, so the
 * tests step frames and then compare task states and busy counts. The closing tests destroy the
 * template while a runner or a stored value still depends on it.
 */
#include "Tests/Framework/Services/PlatformFixture.h"

#include "Framework/Sequences/RegisterSequences.h"
#include "Framework/Sequences/Sequence.h"
#include "Framework/Sequences/TrackInstructions.h"
#include "Framework/Services/Runner.h"
#include "Framework/Services/RunnerPool.h"
#include "Framework/Services/TRun.h"

#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tasks/Task.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Common::PlatformTesting
{
    namespace
    {
        using Config = VisualScripting::RunnerConfig;

        // Adds nothing to its base; what counts is the distinct type, because templates are built
        // for it and picks ask for it.
        class RunnerTestSequence : public TRunner<Sequence>
        {
        };

        // Runs the same kind of value under another type, so a pick can be offered a template that
        // looks right but holds the wrong runner.
        class OtherRunner : public TRunner<Sequence>
        {
        };

        class RunTestSequence : public TRun<Sequence, RunnerTestSequence>
        {
        public:
            Sequence& Value() override { return m_Sequence; }

            // The 3 is the number of runners made ahead, which is why the pool holds three after
            // only two runs in the last test.
            Engine::Task Play(Config config, std::function<Engine::Task(RunnerTestSequence&)> play)
            {
                return RunPooled(std::move(config), 3, std::move(play));
            }

            Sequence m_Sequence;
        };

        // With zero or fewer frames the loop never yields. The cancellation case asks for 10, more
        // than the four frames it is stepped, so the wait cannot end by itself.
        Engine::Task WaitFrames(int frames)
        {
            for (int i = 0; i < frames; ++i) co_await Engine::Yield();
        }

        // Yields before throwing, so the error appears in a later frame, after the play call has
        // already returned a task. The case that throws at once covers the other path.
        Engine::Task FailAfterAFrame()
        {
            co_await Engine::Yield();
            throw std::runtime_error("snapped");
        }

        class RunnerPoolTest : public PlatformTest
        {
        protected:
            void SetUp() override
            {
                RegisterSequences();
                // The clip time marks a faithful copy: 0.25 is exact in binary, so copies can be
                // checked with plain equality.
                m_Value.AddTrack(std::make_unique<TrackInstructions>(std::vector<ClipInstructions>{ClipInstructions(0.25f)}));
            }

            Engine::GameObject& MakeTemplate()
            {
                return RunnerTestSequence::CreateTemplate<RunnerTestSequence>(m_Value, "Slash Runner");
            }

            // Dereferences the track and its first clip without a check, so the sequence needs a
            // TrackInstructions with at least one clip.
            static float FirstClipTime(const Sequence& sequence)
            {
                return sequence.GetTrack<TrackInstructions>()->GetClip(0)->Time();
            }

            Sequence m_Value;
        };
    }

    TEST_F(RunnerPoolTest, ATemplateIsAnInactiveObjectHoldingItsOwnCopyOfTheValue)
    {
        Engine::GameObject& object = MakeTemplate();
        EXPECT_EQ(object.Name(), "Slash Runner");
        EXPECT_FALSE(object.ActiveSelf());
        auto* runner = object.GetComponent<RunnerTestSequence>();
        ASSERT_NE(runner, nullptr);
        EXPECT_NE(object.GetComponent<RunnerPool>(), nullptr);
        EXPECT_NE(&runner->Value(), &m_Value);
        ASSERT_NE(runner->Value().GetTrack<TrackInstructions>(), nullptr);
        // Comparing the sequences' addresses alone would not reveal a track shared between the
        // two, so the track pointers are compared as well.
        EXPECT_NE(runner->Value().GetTrack<TrackInstructions>(), m_Value.GetTrack<TrackInstructions>()) << "a deep copy";
        EXPECT_EQ(FirstClipTime(runner->Value()), 0.25f);
    }

    TEST_F(RunnerPoolTest, APickPrewarmsThePoolAndGrowsItOnlyWhenEveryRunnerIsBusy)
    {
        Engine::GameObject& object = MakeTemplate();
        RunnerPool& pool = *object.GetComponent<RunnerPool>();

        // Three runners are made and one is handed out, hence a count of 3 with 1 busy.
        RunnerTestSequence* first = RunnerPool::Pick<RunnerTestSequence>(&object, Config::Named("Slash"), 3);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(pool.Count(), 3u) << "three made ahead";
        EXPECT_EQ(pool.BusyCount(), 1u);
        EXPECT_TRUE(first->IsBusy());
        EXPECT_TRUE(first->GetGameObject().ActiveSelf());
        EXPECT_EQ(first->GetGameObject().Name(), "Slash") << "labelled by the run";
        EXPECT_EQ(first->Config().Name, "Slash");
        EXPECT_EQ(first->Pool(), &pool);
        // The runner plays a copy separate from the template's, so a run does not alter the value
        // that later runners are made from.
        EXPECT_NE(&first->Value(), &object.GetComponent<RunnerTestSequence>()->Value());
        EXPECT_EQ(FirstClipTime(first->Value()), 0.25f);

        std::vector<RunnerTestSequence*> picked{first};
        // Two of these picks use up the resting runners; the last finds all three busy and adds
        // one.
        for (int i = 0; i < 3; ++i) picked.push_back(RunnerPool::Pick<RunnerTestSequence>(&object, Config::Named("Slash"), 3));
        EXPECT_EQ(pool.Count(), 4u) << "the fourth at once needs a fourth runner";
        EXPECT_EQ(pool.BusyCount(), 4u);
        // Every pair is compared by the address of its value, since two simultaneous runs on one
        // sequence would disturb each other's playback.
        for (size_t i = 0; i < picked.size(); ++i)
            for (size_t j = i + 1; j < picked.size(); ++j) EXPECT_NE(&picked[i]->Value(), &picked[j]->Value());

        // Restoring deactivates the object and clears the run's configuration, so no name from the
        // old run carries over to the next.
        for (RunnerTestSequence* runner : picked) RunnerPool::Restore(runner);
        EXPECT_EQ(pool.BusyCount(), 0u);
        for (RunnerTestSequence* runner : picked)
        {
            EXPECT_FALSE(runner->GetGameObject().ActiveSelf());
            EXPECT_TRUE(runner->Config().Name.empty());
        }
        // All four runners are resting by now, and the first one picked is chosen again.
        EXPECT_EQ(RunnerPool::Pick<RunnerTestSequence>(&object, Config(), 3), first) << "a resting runner is reused";
        EXPECT_EQ(first->GetGameObject().Name(), "Slash Runner") << "an unnamed run takes the template's name";
        EXPECT_EQ(pool.Count(), 4u);
    }

    TEST_F(RunnerPoolTest, APoolGivesNoRunnerForAMissingTemplateOrAnotherKind)
    {
        Engine::GameObject& plain = m_Scene.CreateGameObject("Plain");
        Engine::GameObject& other = OtherRunner::CreateTemplate<OtherRunner>(m_Value, "Other");
        EXPECT_EQ(RunnerPool::Pick<RunnerTestSequence>(nullptr, Config(), 3), nullptr);
        EXPECT_EQ(RunnerPool::Pick<RunnerTestSequence>(&plain, Config(), 3), nullptr);
        EXPECT_EQ(RunnerPool::Pick<RunnerTestSequence>(&other, Config(), 3), nullptr);
        // The kind of runner is checked before prewarming, so a refused pick leaves the other pool
        // empty even though three were asked for.
        EXPECT_EQ(other.GetComponent<RunnerPool>()->Count(), 0u) << "nothing was made for a refused pick";

        bool played = false;
        std::function<Engine::Task(RunnerTestSequence&)> play = [&played](RunnerTestSequence&) {
            played = true;
            return Engine::Task::Completed();
        };
        // Without a usable runner the run does not fail: it returns a task that is already
        // complete and never calls the play function.
        Engine::Task run = RunnerPool::Run<RunnerTestSequence>(Engine::Ref<Engine::GameObject>(&plain), Config(), 3, play);
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        EXPECT_FALSE(played);
    }

    TEST_F(RunnerPoolTest, ARunRestoresItsRunnerWhateverTheOutcome)
    {
        struct Case
        {
            const char* Name;
            // Answers the played task; `source` is there for the cases that complete it by hand.
            std::function<Engine::Task(RunnerTestSequence&, Engine::TaskCompletionSource&)> Play;
            // Done after the first frame, with the pooled run's task.
            std::function<void(Engine::Task&, Engine::TaskCompletionSource&)> Then;
            // State of the task returned by the pooled run, as opposed to the inner task that the
            // case supplies.
            Engine::TaskStatus Expected;
            // When playing throws at once, the inner task is never assigned, so the value expected
            // here is the state of a default-constructed task, RanToCompletion.
            Engine::TaskStatus ExpectedPlayed;
        };
        // The first two cases finish by themselves within the four frames stepped below.
        // Cancelling only the inner task leaves the pooled run faulted, while cancelling the
        // pooled run leaves both tasks cancelled.
        const std::vector<Case> cases = {
            {"the played run ends normally",
             [](RunnerTestSequence& runner, Engine::TaskCompletionSource&) {
                 return runner.Value().Run(2 * FRAME, Engine::TimeMode::GameTime, nullptr, Args());
             },
             nullptr, Engine::TaskStatus::RanToCompletion, Engine::TaskStatus::RanToCompletion},
            {"the played run faults", [](RunnerTestSequence&, Engine::TaskCompletionSource&) { return FailAfterAFrame(); },
             nullptr, Engine::TaskStatus::Faulted, Engine::TaskStatus::Faulted},
            {"playing throws at once",
             [](RunnerTestSequence&, Engine::TaskCompletionSource&) -> Engine::Task { throw std::runtime_error("refused"); },
             nullptr, Engine::TaskStatus::Faulted, Engine::TaskStatus::RanToCompletion},
            {"the played task is cancelled",
             [](RunnerTestSequence&, Engine::TaskCompletionSource& source) { return source.GetTask(); },
             [](Engine::Task&, Engine::TaskCompletionSource& source) { source.TrySetCanceled(); },
             Engine::TaskStatus::Faulted, Engine::TaskStatus::Canceled},
            {"the pooled run itself is cancelled", [](RunnerTestSequence&, Engine::TaskCompletionSource&) { return WaitFrames(10); },
             [](Engine::Task& run, Engine::TaskCompletionSource&) { run.Cancel(); }, Engine::TaskStatus::Canceled,
             Engine::TaskStatus::Canceled},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Engine::GameObject& object = MakeTemplate();
            Engine::TaskCompletionSource source;
            Engine::Task played;
            RunnerTestSequence* used = nullptr;
            // Keeps a handle to the inner task and the runner used, so both can be inspected after
            // the run is over. It captures this iteration's locals by reference, so the run has to
            // end before the iteration does.
            std::function<Engine::Task(RunnerTestSequence&)> play = [&](RunnerTestSequence& runner) {
                used = &runner;
                played = c.Play(runner, source);
                return played;
            };
            Engine::Task run = RunnerPool::Run<RunnerTestSequence>(Engine::Ref<Engine::GameObject>(&object), Config::Named("Run"), 3, play);
            // The play function is called inside Run itself, before any frame passes, so the
            // runner is already known here.
            ASSERT_NE(used, nullptr);
            // Lets one frame pass so that a cancellation by hand meets a run already in progress.
            Step();
            if (c.Then) c.Then(run, source);
            Step(3);
            EXPECT_EQ(run.Status(), c.Expected);
            EXPECT_EQ(played.Status(), c.ExpectedPlayed);
            EXPECT_EQ(object.GetComponent<RunnerPool>()->BusyCount(), 0u);
            EXPECT_FALSE(used->IsBusy());
            EXPECT_FALSE(used->GetGameObject().ActiveSelf());
        }
    }

    TEST_F(RunnerPoolTest, ARunnerWhoseTemplateIsGoneIsDestroyedWhenRestored)
    {
        Engine::GameObject& object = MakeTemplate();
        RunnerTestSequence* runner = RunnerPool::Pick<RunnerTestSequence>(&object, Config(), 1);
        ASSERT_NE(runner, nullptr);
        // Keeps track of the object through its destruction, which a raw pointer could not report.
        Engine::Ref<Engine::GameObject> runnerObject(&runner->GetGameObject());
        Engine::Object::Destroy(&object);
        Step();
        // The pool went away with its template, so there is nowhere to rest and restoring destroys
        // the runner. The busy runner itself has outlived the template up to this call.
        RunnerPool::Restore(runner);
        // Destruction shows at once as not alive, but the reference turns null only after the next
        // frame.
        EXPECT_FALSE(runnerObject->IsAlive());
        Step();
        EXPECT_TRUE(runnerObject.IsNull());
    }

    TEST_F(RunnerPoolTest, ARunOfAStoredValueKeepsOneTemplateAndRemakesItWhenDestroyed)
    {
        RunTestSequence run;
        run.m_Sequence.AddTrack(std::make_unique<TrackInstructions>());
        Engine::GameObject* first = run.Template();
        ASSERT_NE(first, nullptr);
        // The template is made on the first request and then kept, so repeated runs share one
        // pool.
        EXPECT_EQ(run.Template(), first);

        std::vector<RunnerTestSequence*> runners;
        std::function<Engine::Task(RunnerTestSequence&)> play = [&runners](RunnerTestSequence& runner) {
            runners.push_back(&runner);
            // Lasts four frames, 4/64 of a second, so both runs are over exactly when Step(4)
            // returns.
            return runner.Value().Run(4 * FRAME, Engine::TimeMode::GameTime, nullptr, Args());
        };
        Engine::Task a = run.Play(Config::Named("A"), play);
        Engine::Task b = run.Play(Config::Named("B"), play);
        ASSERT_EQ(runners.size(), 2u);
        EXPECT_NE(runners[0], runners[1]) << "two runs at once get two runners";
        EXPECT_EQ(first->GetComponent<RunnerPool>()->Count(), 3u);
        Step(4);
        EXPECT_TRUE(a.IsCompletedSuccessfully());
        EXPECT_TRUE(b.IsCompletedSuccessfully());
        EXPECT_EQ(first->GetComponent<RunnerPool>()->BusyCount(), 0u);

        Engine::Object::Destroy(first);
        // No frame has passed since the destroy call, so the old object is merely marked as not
        // alive. The stored template has to be tested for that, and a new one made, before the old
        // one is actually gone.
        Engine::GameObject* second = run.Template();
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        EXPECT_TRUE(second->IsAlive());
    }
}
