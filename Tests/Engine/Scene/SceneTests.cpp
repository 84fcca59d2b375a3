/*
 * Pins down the order in which a Scene calls its components and systems, and when activation,
 * destruction and time changes take effect. Most tests attach Recorder components to a shared
 * journal, step the scene by whole frames and compare the journal with an exact list. Journals are
 * declared before the scene that writes to them, since teardown adds lines too. Later tests cover
 * object queries, transforms, clocks and systems, which are checked through return values or, for
 * systems, a journal of labels.
 */
#include "Tests/Engine/Scene/SceneFixture.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Log.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Engine::Testing
{
    namespace
    {
        using Journal = std::vector<std::string>;

        // Matches the text anywhere in a line. "LateUpdate" leaves "a.Update" in place, whereas
        // "Update" would remove both kinds of line.
        Journal Without(const Journal& journal, const std::string& hook)
        {
            Journal out;
            for (const std::string& line : journal)
                if (line.find(hook) == std::string::npos) out.push_back(line);
            return out;
        }

        // Runs up to the yield as soon as it is started and goes on when the scene pumps its
        // routines. It keeps a bare pointer across the wait, so the recorder must still exist when
        // it resumes.
        Task YieldOnce(Recorder* recorder)
        {
            recorder->Note("before-yield");
            co_await Yield();
            recorder->Note("after-yield");
        }

        class Yielder : public Recorder
        {
        public:
            using Recorder::Recorder;

        protected:
            void Update() override
            {
                Recorder::Update();
                // Started in the first Update alone; without the flag each frame would launch
                // another routine.
                if (!m_Done) StartRoutine(YieldOnce(this));
                m_Done = true;
            }
            bool m_Done = false;
        };
    }

    TEST(SceneFrame, PassesRunByExecutionOrderThenCreationWithThePumpBetweenUpdateAndLateUpdate)
    {
        Journal journal;
        Journal frame;
        {
            Scene scene;
            GameObject& object = scene.CreateGameObject("Object");
            // Components are added out of execution order on purpose, so a pass that merely
            // followed creation order would fail.
            object.AddComponent<Recorder>(journal, "processor", 49);
            object.AddComponent<Recorder>(journal, "plainA", 0);
            object.AddComponent<Recorder>(journal, "trigger", 1);
            object.AddComponent<Yielder>(journal, "plainB", 0);
            object.AddComponent<Recorder>(journal, "character", -1);
            // Drops the Awake and OnEnable lines that adding the components has already written.
            journal.clear();
            scene.Step(FRAME);
            // Copied while the scene is alive, because its destructor appends OnDisable and
            // OnDestroy lines to the journal.
            frame = journal;
        }
        // Lower orders go first, from -1 to 49, and plainA precedes plainB because both have order
        // 0 and it was added first. The routine starts inside plainB's Update but resumes after
        // every Update and before the first LateUpdate.
        const Journal expected = {
            "character.Start", "plainA.Start", "plainB.Start", "trigger.Start", "processor.Start",
            "character.Update", "plainA.Update", "plainB.Update", "plainB.before-yield", "trigger.Update", "processor.Update",
            "plainB.after-yield",
            "character.LateUpdate", "plainA.LateUpdate", "plainB.LateUpdate", "trigger.LateUpdate", "processor.LateUpdate",
        };
        EXPECT_EQ(frame, expected);
    }

    TEST(SceneFrame, AwakeAndEnableComeOnAddAndStartComesBeforeTheFirstUpdate)
    {
        Journal journal;
        Scene scene;
        GameObject& object = scene.CreateGameObject("Object");
        object.AddComponent<Recorder>(journal, "a");
        // Both hooks have run before any step, during AddComponent itself.
        EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
        scene.Step(FRAME);
        scene.Step(FRAME);
        EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    }

    // Start comes once, in the first frame a component is active and enabled, in execution order
    // with whatever else starts that frame; one destroyed while it waits never starts.
    TEST(SceneFrame, ComponentsWaitingToStartStartOnceWhenFirstActiveInExecutionOrder)
    {
        Journal journal;
        Scene scene;
        // Returns the Start lines since the last call and empties the journal, so each check below
        // covers one stretch of the test.
        auto starts = [&journal] {
            Journal seen;
            for (const std::string& line : journal)
                if (line.ends_with(".Start")) seen.push_back(line);
            journal.clear();
            return seen;
        };
        GameObject& sleeping = scene.CreateGameObject("Sleeping");
        // Deactivated before the components are added, so they are not eligible to start in the
        // first frame.
        sleeping.SetActive(false);
        sleeping.AddComponent<Recorder>(journal, "late", 5);
        sleeping.AddComponent<Recorder>(journal, "early", -5);
        GameObject& other = scene.CreateGameObject("Other");
        Recorder& disabled = other.AddComponent<Recorder>(journal, "disabled", 0);
        // Disabled after it was added but before any frame ran, so its Start is still outstanding.
        // The doomed component below is put in the same state.
        disabled.SetEnabled(false);
        Recorder& doomed = scene.CreateGameObject("Doomed").AddComponent<Recorder>(journal, "doomed", 0);
        doomed.SetEnabled(false);
        other.AddComponent<Recorder>(journal, "awake", 1);
        scene.Step(FRAME);
        EXPECT_EQ(starts(), Journal{"awake.Start"});

        // Destroyed while still waiting, so it must be missing from the next list of starts.
        Object::Destroy(&doomed);
        sleeping.SetActive(true);
        disabled.SetEnabled(true);
        scene.Step(FRAME);
        // All three become eligible in the same frame and start by execution order, -5, 0, 5, not
        // in the order they were added or switched on.
        EXPECT_EQ(starts(), (Journal{"early.Start", "disabled.Start", "late.Start"}));

        sleeping.SetActive(false);
        // Switching the object off and on again must not bring a second Start.
        sleeping.SetActive(true);
        scene.Step(FRAME);
        EXPECT_EQ(starts(), Journal{});
    }

    TEST(SceneFrame, ComponentAddedDuringUpdateStartsInTheNextFrame)
    {
        class Spawner : public Recorder
        {
        public:
            using Recorder::Recorder;

        protected:
            void Update() override
            {
                Recorder::Update();
                // The journal pointer inherited from Recorder is passed on, so the new component
                // writes to the same list. It shares order 0 with the spawner.
                if (!m_Spawned) GetGameObject().AddComponent<Recorder>(*m_Journal, "late");
                m_Spawned = true;
            }
            bool m_Spawned = false;
        };

        Journal journal;
        Scene scene;
        scene.CreateGameObject("Object").AddComponent<Spawner>(journal, "spawner");
        scene.Step(FRAME);
        // Clears the first frame, in which the new component was added, so the check covers the
        // second one.
        journal.clear();
        scene.Step(FRAME);
        // Start comes ahead of all Updates, and late updates after the spawner because their
        // orders tie and it was created later.
        EXPECT_EQ(Without(journal, "LateUpdate"), (Journal{"late.Start", "spawner.Update", "late.Update"}));
    }

    TEST(SceneFrame, ComponentOnInactiveObjectAwakesWhenTheObjectFirstBecomesActive)
    {
        Journal journal;
        Scene scene;
        GameObject& parent = scene.CreateGameObject("Parent");
        GameObject& child = scene.CreateGameObject("Child", &parent);
        // The child is inactive through its parent, so the component added next gets no hook yet.
        parent.SetActive(false);
        auto& recorder = child.AddComponent<Recorder>(journal, "c");
        recorder.SetEnabled(false);
        scene.Step(FRAME);
        EXPECT_TRUE(journal.empty());

        parent.SetActive(true);
        // Awake depends on the object being active and not on the component being enabled, so it
        // arrives here without OnEnable.
        EXPECT_EQ(journal, (Journal{"c.Awake"}));
        recorder.SetEnabled(true);
        parent.SetActive(false);
        parent.SetActive(true);
        // Switching the parent off and on repeats OnDisable and OnEnable, while Awake stays a
        // single call.
        EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
    }

    TEST(SceneFrame, DestroyIsDeferredToTheEndOfTheFrame)
    {
        class SelfDestroyer : public Recorder
        {
        public:
            using Recorder::Recorder;

        protected:
            void Update() override
            {
                Recorder::Update();
                Object::Destroy(&GetGameObject());
                // IsAlive turns false as soon as the owning object is marked, although the
                // component still exists and can finish its Update. Hence the expected "d.marked".
                Note(IsAlive() ? "alive" : "marked");
            }
        };

        Journal journal;
        Scene scene;
        GameObject& object = scene.CreateGameObject("Doomed");
        object.AddComponent<SelfDestroyer>(journal, "d");
        // A reference taken before the destruction, to show that it reads null once the frame has
        // ended.
        Ref<GameObject> handle(&object);
        scene.Step(FRAME);
        EXPECT_TRUE(handle.IsNull());
        EXPECT_EQ(scene.Find("Doomed"), nullptr);
        // No LateUpdate appears: a component whose object is marked during Update gets no further
        // frame hooks, just OnDisable and OnDestroy.
        const Journal expected = {"d.Awake", "d.OnEnable", "d.Start", "d.Update", "d.marked", "d.OnDisable", "d.OnDestroy"};
        EXPECT_EQ(journal, expected);
    }

    TEST(SceneFrame, TearDownDisablesAndDestroysWhatWasDestroyedSinceTheLastFrame)
    {
        Journal journal;
        {
            Scene scene;
            GameObject& doomed = scene.CreateGameObject("Doomed");
            doomed.AddComponent<Recorder>(journal, "doomed");
            scene.CreateGameObject("Kept").AddComponent<Recorder>(journal, "kept");
            // No step follows, so the destruction is still pending when the block ends and the
            // scene's destructor has to complete it.
            Object::Destroy(&doomed);
            journal.clear();
        }
        // Each object gets the full pair of hooks, and the pending one is finished before the
        // object that was kept.
        EXPECT_EQ(journal, (Journal{"doomed.OnDisable", "doomed.OnDestroy", "kept.OnDisable", "kept.OnDestroy"}));
    }

    TEST(SceneFrame, ReferenceStaysValidUntilTheEndOfTheFrameThenReadsNull)
    {
        class Watcher : public Component
        {
        public:
            Ref<GameObject> Target;
            bool SawTargetAfterDestroy = false;

        protected:
            // Overwritten every frame, so the value checked at the end comes from the second step,
            // the one after Destroy.
            void LateUpdate() override { SawTargetAfterDestroy = Target.Get() != nullptr; }
        };

        Scene scene;
        GameObject& target = scene.CreateGameObject("Target");
        auto& watcher = scene.CreateGameObject("Watcher").AddComponent<Watcher>();
        watcher.Target = Ref<GameObject>(&target);
        scene.Step(FRAME);
        // Marked between two frames: the target can still be reached in LateUpdate of the next
        // step and is gone when that step returns.
        Object::Destroy(&target);
        scene.Step(FRAME);
        EXPECT_TRUE(watcher.SawTargetAfterDestroy);
        EXPECT_TRUE(watcher.Target.IsNull());
    }

    TEST(SceneFrame, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn)
    {
        class Thrower : public Component
        {
        protected:
            void Update() override { throw std::runtime_error("boom"); }
        };

        Journal journal;
        LogCapture log;
        Scene scene;
        GameObject& object = scene.CreateGameObject("Object");
        // Added before the recorder with the same order, so it throws first. The recorder's Update
        // line then proves that the same pass carried on.
        object.AddComponent<Thrower>();
        object.AddComponent<Recorder>(journal, "after");
        scene.Step(FRAME);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "failed in Update: boom"));
        EXPECT_NE(std::find(journal.begin(), journal.end(), "after.Update"), journal.end());
    }

    TEST(SceneQueries, ComponentsInChildrenAreObjectFirstDepthFirstActiveOnlyDisabledIncluded)
    {
        Journal journal;
        Scene scene;
        GameObject& root = scene.CreateGameObject("Root");
        GameObject& a = scene.CreateGameObject("A", &root);
        GameObject& a1 = scene.CreateGameObject("A1", &a);
        GameObject& b = scene.CreateGameObject("B", &root);
        GameObject& hidden = scene.CreateGameObject("Hidden", &root);
        auto& r = root.AddComponent<Recorder>(journal, "root");
        auto& ra = a.AddComponent<Recorder>(journal, "a");
        auto& ra1 = a1.AddComponent<Recorder>(journal, "a1");
        auto& rb = b.AddComponent<Recorder>(journal, "b");
        hidden.AddComponent<Recorder>(journal, "hidden");
        // Inactive objects are left out of the search, while ra1, which is merely disabled, stays
        // in.
        hidden.SetActive(false);
        ra1.SetEnabled(false);

        std::vector<Recorder*> found;
        root.GetComponentsInChildren(found);
        // A1 comes before B because A's subtree is finished before its sibling is visited.
        EXPECT_EQ(found, (std::vector<Recorder*>{&r, &ra, &ra1, &rb}));
        // The search upwards begins with the object itself, so A1 finds its own recorder and not
        // the one on A.
        EXPECT_EQ(a1.GetComponentInParent<Recorder>(), &ra1);
        EXPECT_EQ(scene.Find("Root/A/A1"), &a1);
        EXPECT_EQ(scene.Find("Root/Missing"), nullptr);
        EXPECT_EQ(root.GetChild(1), &b);
        // An index past the last child gives null instead of an exception.
        EXPECT_EQ(root.GetChild(9), nullptr);
    }

    TEST(SceneQueries, FindWithTagSkipsInactiveObjects)
    {
        Scene scene;
        GameObject& first = scene.CreateGameObject("First");
        GameObject& second = scene.CreateGameObject("Second");
        first.SetTag("Player");
        second.SetTag("Player");
        first.SetActive(false);
        // First carries the same tag and was created earlier, but it is inactive, so the search
        // passes it over.
        EXPECT_EQ(scene.FindWithTag("Player"), &second);
        EXPECT_EQ(scene.FindWithTag("Nobody"), nullptr);
        // Layers run from 0 to 31; these two calls try the nearest value on either side.
        EXPECT_THROW(second.SetLayer(32), ArgumentOutOfRange);
        EXPECT_THROW(second.SetLayer(-1), ArgumentOutOfRange);
    }

    TEST(SceneTransform, WorldValuesFollowTheParentChain)
    {
        Scene scene;
        GameObject& parent = scene.CreateGameObject("Parent");
        GameObject& child = scene.CreateGameObject("Child", &parent);
        parent.GetTransform().SetPosition({10, 0, 0});
        parent.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
        child.GetTransform().SetLocalPosition({0, 0, 1});

        const glm::vec3 world = child.GetTransform().Position();
        // The child's offset (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about Y to
        // (2, 0, 0) and moved by the parent's 10, which gives x = 12 and z = 0.
        EXPECT_NEAR(world.x, 12.0f, 1e-5f);
        EXPECT_NEAR(world.z, 0.0f, 1e-5f);
        const glm::vec3 back = parent.GetTransform().InverseTransformPoint(world);
        // The inverse undoes move, turn and scale, so the world point returns to the local offset
        // of 1 along z.
        EXPECT_NEAR(back.z, 1.0f, 1e-5f);
        const glm::vec3 forward = child.GetTransform().Forward();
        // Forward is the local z axis, which the parent's turn carries onto world x; the scale
        // does not lengthen it.
        EXPECT_NEAR(forward.x, 1.0f, 1e-5f);

        // Re-parenting keeps the world pose.
        child.SetParent(nullptr);
        EXPECT_NEAR(child.GetTransform().Position().x, 12.0f, 1e-5f);
        // An object cannot be its own parent, as the chain of parents would never end.
        EXPECT_THROW(parent.SetParent(&parent), ArgumentError);
    }

    TEST(SceneTime, FrameAdvancesClocksAndTheScaleAppliesToGameTimeOnly)
    {
        Scene scene;
        scene.Step(FRAME);
        Time::SetTimeScale(0.5f);
        scene.Step(FRAME);
        EXPECT_EQ(Time::FrameCount(), 2);
        EXPECT_EQ(Time::UnscaledTime(), 2 * FRAME);
        // The first frame counts in full and the second at half speed: 1/64 + 1/128 = 3/128. These
        // values are exact in binary, so the clocks can be compared without a tolerance.
        EXPECT_EQ(Time::GameTime(), FRAME + FRAME / 2);
        EXPECT_EQ(Time::DeltaTime(), FRAME / 2);
        EXPECT_EQ(Time::Current(TimeMode::UnscaledTime), 2 * FRAME);
        EXPECT_THROW(Time::SetTimeScale(-1.0f), ArgumentOutOfRange);
    }

    namespace
    {
        // Writes its label each time the scene runs it, so the journal shows the order of systems.
        // OnStep lets a test change the scene's list of systems while that list is being run.
        class PhasedSystem : public SceneSystem
        {
        public:
            PhasedSystem(Journal& journal, std::string label, SystemPhase phase)
                : m_Journal(journal), m_Label(std::move(label)), m_Phase(phase)
            {
            }
            SystemPhase Phase() const override { return m_Phase; }
            void EarlyUpdate() override
            {
                // The label is written before OnStep runs, so a system is on record before it
                // changes anything.
                m_Journal.push_back(m_Label);
                if (OnStep) OnStep();
            }
            std::function<void()> OnStep;

        private:
            Journal& m_Journal;
            std::string m_Label;
            SystemPhase m_Phase;
        };
    }

    TEST(SceneSystems, RunByPhaseThenInTheOrderAddedWhateverOrderTheyCameIn)
    {
        Journal journal;
        Scene scene;
        PhasedSystem physics(journal, "physics", SystemPhase::Physics);
        PhasedSystem inputA(journal, "inputA", SystemPhase::Input);
        PhasedSystem time(journal, "time", SystemPhase::Time);
        PhasedSystem inputB(journal, "inputB", SystemPhase::Input);
        // The scene is given addresses of locals, and they are added out of phase order so that
        // sorting by phase has something to do.
        scene.AddSystem(&physics);
        scene.AddSystem(&inputA);
        scene.AddSystem(&time);
        scene.AddSystem(&inputB);
        scene.AddSystem(&inputA);  // a second add changes nothing
        // A system removed mid-step is not called; one added mid-step waits for the next frame.
        PhasedSystem late(journal, "late", SystemPhase::Time);
        // Runs in the Input phase, when the Time phase is over and inputB is still to come.
        // Removing inputB therefore cancels its turn in this very step.
        inputA.OnStep = [&] {
            scene.RemoveSystem(&inputB);
            scene.AddSystem(&late);
        };
        scene.Step(FRAME);
        EXPECT_EQ(journal, (Journal{"time", "inputA", "physics"}));
        journal.clear();
        // Cleared so that the second frame runs without changing the list again.
        inputA.OnStep = nullptr;
        scene.Step(FRAME);
        // Late joins the Time phase behind time, which was added earlier, and so runs ahead of
        // inputA.
        EXPECT_EQ(journal, (Journal{"time", "late", "inputA", "physics"}));
    }
}
