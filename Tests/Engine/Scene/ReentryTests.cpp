/*
 * Runs callbacks that alter the very object, scene, scheduler or event that is calling them, and
 * checks the state left behind. Each scenario is a function that sets up its own world, triggers
 * the callback and condenses the outcome into one string. A single table test compares those
 * strings with the expected ones, so a mismatch shows what happened, including captured errors or
 * escaped exceptions where the scenario collects them.
 */
#include "Tests/Engine/Scene/SceneFixture.h"

#include "Engine/Core/Log.h"
#include "Engine/Events/Event.h"
#include "Engine/Tasks/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Counts allocations, so the event case can show that unsubscribed entries are given back.
#include "Tests/AllocationCounter.h"

namespace Engine::Testing
{
    namespace
    {
        using Journal = std::vector<std::string>;

        // Completes its task when destroyed, as a character finishes its gestures' tasks.
        class Finisher : public Component
        {
        public:
            TaskCompletionSource Done;

        protected:
            void OnDestroy() override { Done.TrySetResult(); }
        };

        // The parameters are copied into the coroutine's frame, but the scene and the counter are
        // pointers, so both must still be valid when the awaited task completes.
        Task CreateWhenDone(Task done, Scene* scene, int* created)
        {
            co_await done;
            for (int i = 0; i < 4; ++i)
            {
                scene->CreateGameObject("Late");
                // Counted after the creation, so a call that throws is not included and the count
                // shows successes only.
                ++*created;
            }
        }

        class Plain : public Component
        {
        };

        // Adds a component to its own object from the hooks of its destruction.
        class Grower : public Component
        {
        protected:
            // Both hooks run while the object is on its way out, and each attempt to add a
            // component is expected to be refused and logged.
            void OnDisable() override { GetGameObject().AddComponent<Plain>(); }
            void OnDestroy() override { GetGameObject().AddComponent<Plain>(); }
        };

        // Takes the predicate by value, so the coroutine owns its copy; whatever the predicate
        // captures by reference must still outlive the task.
        Task WaitOn(std::function<bool()> predicate)
        {
            co_await WaitUntil(predicate);
        }

        // Counts each resumption, so the caller can see whether a frame was missed.
        Task YieldTwice(int* resumed)
        {
            co_await Yield();
            ++*resumed;
            co_await Yield();
            ++*resumed;
        }

        // Records its Awake first and then switches its own object off, before OnEnable has been
        // called.
        class SelfDeactivating : public Recorder
        {
        public:
            using Recorder::Recorder;

        protected:
            void Awake() override
            {
                Recorder::Awake();
                GetGameObject().SetActive(false);
            }
        };

        // Joins the messages of error entries, in order, to explain a result that was not the
        // expected one.
        std::string Errors(const LogCapture& log)
        {
            std::string out;
            for (const LogEntry& entry : log.Entries())
                if (entry.Level == LogLevel::Error) out += (out.empty() ? "" : " | ") + entry.Message;
            return out;
        }

        std::string TeardownResumesAScriptThatCreatesObjects()
        {
            LogCapture log;
            int created = 0;
            // Declared outside the block together with the log and the counter, because all three
            // are read after the scene is gone.
            Task script;
            {
                // The end of this block is the event under test. Destroying the scene runs the
                // finisher's OnDestroy, which completes the task the script awaits, so the script
                // resumes and asks a dying scene for new objects. The expected outcome is that the
                // first creation fails: nothing is created, the task is faulted and the error is
                // logged.
                Scene scene;
                Finisher& finisher = scene.CreateGameObject("Character").AddComponent<Finisher>();
                scene.CreateGameObject("Bystander");
                script = CreateWhenDone(finisher.Done.GetTask(), &scene, &created);
            }
            const bool logged = log.Contains(LogLevel::Error, "torn down");
            return "created " + std::to_string(created) + (script.IsFaulted() ? ", faulted" : ", not faulted") +
                   (logged ? ", logged" : ", silent: " + Errors(log));
        }

        std::string AHookAddsAComponentToAnObjectBeingFreed()
        {
            LogCapture log;
            Scene scene;
            GameObject& object = scene.CreateGameObject("Object");
            object.AddComponent<Grower>();
            Object::Destroy(&object);
            // The object is expected to be gone after this step, so from here on it is looked up
            // by name and its reference is left alone.
            scene.Step(FRAME);
            // The three texts are searched for separately and need not share an entry; the two
            // hook names show that both attempts were reported.
            const bool refused = log.Contains(LogLevel::Error, "OnDisable") && log.Contains(LogLevel::Error, "OnDestroy") &&
                                 log.Contains(LogLevel::Error, "destroyed object");
            return std::string(scene.Find("Object") ? "kept" : "freed") + (refused ? ", refused" : ", " + Errors(log));
        }

        std::string AThrowingPredicateBesideASecondWaitingTask()
        {
            Scene scene;
            int calls = 0;
            auto throwsOnSecondCall = [&calls]() -> bool {
                // The first call returns false, so the task is already waiting when the second
                // call throws.
                if (++calls == 2) throw std::runtime_error("predicate broke");
                return false;
            };
            Task broken = WaitOn(throwsOnSecondCall);
            int resumed = 0;
            Task other = YieldTwice(&resumed);
            std::string escaped;
            // Two steps give the other task time for both of its yields. A final count of 2 means
            // that the throwing predicate did not cost its neighbour a resumption.
            for (int frame = 0; frame < 2; ++frame)
            {
                try
                {
                    scene.Step(FRAME);
                }
                catch (const std::exception& error)
                {
                    // An exception that leaves the step is added to the result, which then no
                    // longer matches the expected text, and the loop still goes on to the next
                    // frame.
                    escaped = std::string(", escaped: ") + error.what();
                }
            }
            std::string fault = "none";
            // Rethrowing a null exception pointer is undefined, so a task without a fault skips
            // this and reports "none".
            if (broken.Exception())
            {
                try
                {
                    std::rethrow_exception(broken.Exception());
                }
                catch (const std::exception& error)
                {
                    fault = error.what();
                }
            }
            return std::string(broken.IsFaulted() ? "faulted (" : "not faulted (") + fault + "), other resumed " +
                   std::to_string(resumed) + escaped;
        }

        std::string AnAwakeThatDeactivatesItsObject()
        {
            Journal journal;
            Scene scene;
            GameObject& object = scene.CreateGameObject("Object");
            object.AddComponent<SelfDeactivating>(journal, "c");
            // Separates what happens on adding the component from what happens on activation. The
            // expected "c.Awake | c.OnEnable" means that OnEnable is held back at first and that
            // Awake is not repeated later.
            journal.push_back("|");
            object.SetActive(true);
            std::string out;
            for (const std::string& line : journal) out += (out.empty() ? "" : " ") + line;
            return out;
        }

        std::string AThrowingEventHandlerFollowedByUnsubscribes()
        {
            Event<> event;
            // The token is kept because this handler must be removed after it has thrown.
            const EventToken thrower = event.Subscribe([] { throw std::runtime_error("handler broke"); });
            std::string raised = "did not throw";
            try
            {
                event.Invoke();
            }
            catch (const std::exception& error)
            {
                raised = error.what();
            }
            // Removal has to work normally after an Invoke that was cut short by an exception.
            event.Unsubscribe(thrower);
            // Each cycle makes the handler's box and nothing else once the entries are given back.
            constexpr int CYCLES = 200;
            // Read after the throwing handler is gone, so only the cycles are counted.
            const uint64_t before = ::Testing::g_Allocations;
            // With one allocation per subscription, 200 cycles must give exactly 200. An entry
            // list that kept growing would need further allocations and leave a count above zero.
            for (int i = 0; i < CYCLES; ++i) event.Unsubscribe(event.Subscribe([] {}));
            return raised + ", " + std::to_string(::Testing::g_Allocations - before) + " allocations for " +
                   std::to_string(CYCLES) + " cycles, " + std::to_string(event.Count()) + " left";
        }
    }

    // Hooks, scripts and handlers that change the state that called them, each once under the sanitizers.
    TEST(Reentry, CallbacksThatChangeTheirCallersStateLeaveItSound)
    {
        struct Case
        {
            const char* Name;
            // Each scenario takes no arguments and shares nothing through the table, so the rows
            // do not depend on their order.
            std::string (*Run)();
            std::string Expected;
        };
        const Case cases[] = {
            {"teardown resumes a script that creates objects", TeardownResumesAScriptThatCreatesObjects,
             "created 0, faulted, logged"},
            {"a hook adds a component to an object being freed", AHookAddsAComponentToAnObjectBeingFreed, "freed, refused"},
            {"a throwing predicate beside a second waiting task", AThrowingPredicateBesideASecondWaitingTask,
             "faulted (predicate broke), other resumed 2"},
            {"an Awake that deactivates its object", AnAwakeThatDeactivatesItsObject, "c.Awake | c.OnEnable"},
            {"a throwing event handler followed by unsubscribes", AThrowingEventHandlerFollowedByUnsubscribes,
             "handler broke, 200 allocations for 200 cycles, 0 left"},
        };
        // A mismatch does not stop the loop, so one failing scenario does not hide the results of
        // the others.
        for (const Case& c : cases) EXPECT_EQ(c.Run(), c.Expected) << c.Name;
    }
}
