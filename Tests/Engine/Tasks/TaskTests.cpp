/*
 * Checks coroutine tasks, the scheduler that resumes them, and the routines that components build
 * on them. The small coroutines at the top report through pointers into the test, so what these
 * point at has to outlive the coroutine. A coroutine runs inside the call up to its first real
 * wait; afterwards scene.Step resumes it, or the end of the task it awaits does so at once. A
 * routine is a task tied to a component, and the state of that component's object decides whether
 * it goes on or is cancelled.
 */
#include "Tests/Engine/Scene/SceneFixture.h"

#include "Engine/Tasks/Scheduler.h"
#include "Engine/Time/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Engine::Testing
{
    namespace
    {
        Task Immediate(int* counter)
        {
            ++*counter;
            // Without this statement the function would not be a coroutine; with no wait before
            // it, the body finishes inside the call.
            co_return;
        }

        // The counter rises after each resumption, so it is still 0 when the call returns and then
        // grows by one per Step.
        Task YieldTimes(int times, int* counter)
        {
            for (int i = 0; i < times; ++i)
            {
                co_await Yield();
                ++*counter;
            }
        }

        Task Throws()
        {
            // Waits first, so that the fault comes in a later Step, when another task can already
            // be awaiting this one.
            co_await Yield();
            throw std::runtime_error("broken");
        }

        // The task is taken by value: the coroutine frame keeps its own handle for as long as the
        // wait lasts, where a reference could outlive the caller's object.
        Task AwaitAndCatch(Task inner, std::string* caught)
        {
            try
            {
                co_await inner;
            }
            catch (const std::exception& error)
            {
                *caught = error.what();
            }
        }

        Task WaitFor(float seconds, TimeMode mode, float* resumedAt)
        {
            co_await WaitSeconds(seconds, mode);
            *resumedAt = Time::Current(mode);
        }

        Task WaitForFlag(std::shared_ptr<bool> flag, int* resumedFrame)
        {
            // g++ 12 destroys a lambda built inside a co_await expression twice: name it first.
            auto raised = [flag] { return *flag; };
            co_await WaitUntil(raised);
            *resumedFrame = static_cast<int>(Time::FrameCount());
        }

        // Nothing is caught here, so the count rises only if the awaited task ends well.
        Task Outer(Task inner, int* after)
        {
            co_await inner;
            ++*after;
        }

        struct Holder
        {
            std::shared_ptr<int> Resource = std::make_shared<int>(1);
        };

        // Stays suspended with the holder alive in its frame. The weak pointer does not own the
        // resource and therefore expires exactly when the frame is destroyed.
        Task HoldForever(std::weak_ptr<int>* watch)
        {
            Holder holder;
            *watch = holder.Resource;
            auto never = [] { return false; };
            co_await WaitUntil(never);
        }
    }

    TEST(Tasks, ATaskThatNeverWaitsCompletesInsideTheCall)
    {
        Scene scene;
        int counter = 0;
        Task task = Immediate(&counter);
        EXPECT_EQ(counter, 1);
        EXPECT_EQ(task.Status(), TaskStatus::RanToCompletion);
        EXPECT_TRUE(Task::Completed().IsCompletedSuccessfully());
        // A task made without any work counts as completed, not as pending.
        EXPECT_TRUE(Task().IsCompleted());
    }

    TEST(Tasks, DroppingEveryHandleDoesNotStopTheWork)
    {
        Scene scene;
        int counter = 0;
        // The returned handle is dropped at once, so the frame has to be kept alive without it.
        // Three yields need three Steps, and the waiting count of 0 shows that nothing stays
        // queued afterwards.
        YieldTimes(3, &counter);
        for (int i = 0; i < 3; ++i) scene.Step(FRAME);
        EXPECT_EQ(counter, 3);
        EXPECT_EQ(Scheduler::Instance().WaitingCount(), 0u);
    }

    TEST(Tasks, WaitingTaskReportsWaitingForActivationThenRanToCompletion)
    {
        Scene scene;
        int counter = 0;
        Task task = YieldTimes(1, &counter);
        EXPECT_EQ(task.Status(), TaskStatus::WaitingForActivation);
        scene.Step(FRAME);
        EXPECT_EQ(task.Status(), TaskStatus::RanToCompletion);
    }

    TEST(Tasks, AFaultEndsTheTaskFaultedAndIsRethrownIntoItsAwaiter)
    {
        Scene scene;
        Task failing = Throws();
        std::string caught;
        // The awaiter is already waiting when the fault comes, so a single Step carries the
        // exception across. It catches it and ends well itself, while the inner task stays
        // faulted.
        Task awaiting = AwaitAndCatch(failing, &caught);
        scene.Step(FRAME);
        EXPECT_EQ(failing.Status(), TaskStatus::Faulted);
        ASSERT_TRUE(failing.Exception());
        EXPECT_EQ(caught, "broken");
        EXPECT_TRUE(awaiting.IsCompletedSuccessfully());
    }

    TEST(Tasks, AwaitingAFinishedTaskDoesNotSuspend)
    {
        Scene scene;
        int after = 0;
        Task outer = Outer(Task::Completed(), &after);
        // No Step has run, so a suspension would have left this at 0.
        EXPECT_EQ(after, 1);
        EXPECT_TRUE(outer.IsCompletedSuccessfully());
    }

    TEST(Tasks, WaitSecondsCountsTheClockOfItsTimeMode)
    {
        struct Case
        {
            TimeMode Mode;
            float Seconds;
            float ExpectedResume;
        };
        // Time scale 0.5: game time runs at half the unscaled rate.
        const Case cases[] = {
            {TimeMode::UnscaledTime, 4 * FRAME, 4 * FRAME},
            {TimeMode::GameTime, 2 * FRAME, 2 * FRAME},
            {TimeMode::GameTime, 0.0f, 0.0f},
        };
        // At scale 0.5 a game-time wait of 2 frames takes 4 Steps, as many as the unscaled wait of
        // 4. The wait of zero seconds has to resume at time 0, before a Step moves the clock.
        for (const Case& c : cases)
        {
            Scene scene;
            Time::SetTimeScale(0.5f);
            // -1 means not resumed yet; 0 would not do, because it is a valid result. The cap of
            // 10 Steps turns a wait that never ends into a failed comparison instead of an endless
            // loop.
            float resumedAt = -1.0f;
            WaitFor(c.Seconds, c.Mode, &resumedAt);
            for (int i = 0; i < 10 && resumedAt < 0.0f; ++i) scene.Step(FRAME);
            EXPECT_EQ(resumedAt, c.ExpectedResume) << static_cast<int>(c.Mode) << " " << c.Seconds;
        }
    }

    TEST(Tasks, WaitUntilResumesAtThePumpAfterThePredicateHolds)
    {
        Scene scene;
        auto flag = std::make_shared<bool>(false);
        int resumedFrame = -1;
        WaitForFlag(flag, &resumedFrame);
        scene.Step(FRAME);
        *flag = true;
        // The first Step still found the flag false, so the coroutine goes on in this second one
        // and notes frame 2.
        scene.Step(FRAME);
        EXPECT_EQ(resumedFrame, 2);
    }

    TEST(Tasks, CancellingAnAwaitedTaskThrowsTaskCanceledIntoTheAwaiter)
    {
        Scene scene;
        int counter = 0;
        Task inner = YieldTimes(5, &counter);
        std::string caught;
        Task outer = AwaitAndCatch(inner, &caught);
        // Takes effect inside the call: the awaiter has its exception before any Step. The Step
        // further down checks that the cancelled coroutine is not resumed, which would raise the
        // counter.
        inner.Cancel();
        EXPECT_EQ(inner.Status(), TaskStatus::Canceled);
        EXPECT_EQ(caught, "The task was cancelled");
        EXPECT_TRUE(outer.IsCompletedSuccessfully());
        scene.Step(FRAME);
        EXPECT_EQ(counter, 0);
    }

    TEST(Tasks, TaskCompletionSourceResumesItsAwaitersOnce)
    {
        Scene scene;
        TaskCompletionSource source;
        int after = 0;
        Task outer = Outer(source.GetTask(), &after);
        EXPECT_EQ(after, 0);
        EXPECT_TRUE(source.TrySetResult());
        // A second result is turned down with false and must not resume the awaiter again.
        EXPECT_FALSE(source.TrySetResult());
        EXPECT_EQ(after, 1);
        int calls = 0;
        // The task is already finished, so the continuation runs at once.
        source.GetTask().ContinueWith([&calls] { ++calls; });
        EXPECT_EQ(calls, 1);
    }

    TEST(Tasks, SceneTearDownFreesSuspendedFrames)
    {
        std::weak_ptr<int> watch;
        {
            Scene scene;
            HoldForever(&watch);
            scene.Step(FRAME);
            EXPECT_FALSE(watch.expired());
        }
        // Leaving the block destroyed the scene while the coroutine was still suspended. The
        // expired pointer shows that its frame and locals were destroyed too.
        EXPECT_TRUE(watch.expired());
    }

    namespace
    {
        class RoutineOwner : public Component
        {
        public:
            int Counter = 0;
            Task Routine;

            // A hundred yields outlast the few Steps of the test, so the routine cannot finish by
            // itself. It writes to Counter through a pointer into this component.
            void Begin() { Routine = StartRoutine(YieldTimes(100, &Counter)); }
        };
    }

    TEST(Routines, EndForGoodWhenTheirObjectIsDeactivatedOrDestroyedButNotWhenTheComponentIsDisabled)
    {
        enum class Stop
        {
            Deactivate,
            DeactivateParent,
            Destroy,
            DisableComponent,
        };
        struct Case
        {
            Stop How;
            bool Ends;
        };
        const Case cases[] = {
            {Stop::Deactivate, true},
            {Stop::DeactivateParent, true},
            {Stop::Destroy, true},
            {Stop::DisableComponent, false},
        };
        for (const Case& c : cases)
        {
            Scene scene;
            GameObject& parent = scene.CreateGameObject("Parent");
            GameObject& object = scene.CreateGameObject("Object", &parent);
            auto& owner = object.AddComponent<RoutineOwner>();
            owner.Begin();
            scene.Step(FRAME);
            ASSERT_EQ(owner.Counter, 1);
            switch (c.How)
            {
                case Stop::Deactivate: object.SetActive(false); break;
                case Stop::DeactivateParent: parent.SetActive(false); break;
                case Stop::Destroy: Object::Destroy(&object); break;
                case Stop::DisableComponent: owner.SetEnabled(false); break;
            }
            // The handle and the count are copied before the Step, because in the Destroy case the
            // object and its component must not be touched after it.
            const Task routine = owner.Routine;
            const int before = owner.Counter;
            scene.Step(FRAME);
            if (c.How != Stop::Destroy)
            {
                // Switching the objects back on must not revive a routine that has ended. In the
                // DisableComponent case the component stays disabled, yet the counter has to keep
                // growing.
                object.SetActive(true);
                parent.SetActive(true);
                scene.Step(FRAME);
                EXPECT_EQ(owner.Counter > before, !c.Ends) << static_cast<int>(c.How);
            }
            EXPECT_EQ(routine.IsCanceled(), c.Ends) << static_cast<int>(c.How);
        }
    }

    TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextSuspension)
    {
        Scene scene;
        GameObject& object = scene.CreateGameObject("Object");
        auto& owner = object.AddComponent<RoutineOwner>();
        int steps = 0;
        // A static function copies its parameters into the coroutine frame. The captures of a
        // lambda would stay in the closure and could be gone by the time the coroutine resumes.
        struct Local
        {
            static Task Run(GameObject* target, int* steps)
            {
                ++*steps;
                target->SetActive(false);
                ++*steps;
                co_await Yield();
                ++*steps;
            }
        };
        // The argument is evaluated first, so Run has deactivated the object, counted to 2 and
        // suspended before StartRoutine is entered.
        Task routine = owner.StartRoutine(Local::Run(&object, &steps));
        // Active again before the first Step, yet the routine must stay ended: two Steps leave the
        // count at 2.
        object.SetActive(true);
        scene.Step(FRAME);
        scene.Step(FRAME);
        EXPECT_EQ(steps, 2);
        EXPECT_TRUE(routine.IsCanceled());
    }
}
