/*
 * Exercises the per-frame component passes by changing components and objects while a pass is
 * running, and between frames. A driver component performs a given action at its own turn, and
 * recorders write each hook they receive into a journal as "label.hook". The tests step the scene,
 * filter the journal by hook and compare the order and number of calls with the expected lists.
 * Most cases step at least one further frame, because a change can look right in the pass where it
 * is made and still leave a wrong list behind.
 */
#include "Tests/Engine/Scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The update and late-update passes walk lists kept up to date as components and objects change;
// these cases change them from inside a pass and check that each component is called exactly when a
// walk over every component, checking each at its turn, would call it.
namespace Engine::Testing
{
    namespace
    {
        using Journal = std::vector<std::string>;

        // Matching the dot along with the hook keeps "Update" apart from "LateUpdate":
        // "a.LateUpdate" ends with "Update" but not with ".Update". Order and duplicates are kept,
        // so a component called twice shows up twice.
        Journal Only(const Journal& journal, const std::string& hook)
        {
            Journal out;
            for (const std::string& line : journal)
                if (line.size() > hook.size() && line.ends_with("." + hook)) out.push_back(line);
            return out;
        }

        // Runs an action once, from the pass it is told, after noting its own call.
        class Driver : public Recorder
        {
        public:
            using Recorder::Recorder;
            // Empty when there is nothing to do. It is consumed by its first run, so later frames
            // see an ordinary recorder.
            std::function<void()> Action;
            bool InLateUpdate = false;

        protected:
            void Update() override
            {
                // The driver notes its call before acting, so its own line is in the journal even
                // when the action disables or destroys it.
                Recorder::Update();
                if (!InLateUpdate) Run();
            }
            void LateUpdate() override
            {
                Recorder::LateUpdate();
                if (InLateUpdate) Run();
            }

        private:
            void Run()
            {
                if (!Action) return;
                // The function is moved to a local because the action may destroy this driver, and
                // with it the member being executed. A moved-from std::function has an unspecified
                // value, so the member is also cleared explicitly. Nothing after the call touches
                // the driver.
                const std::function<void()> action = std::move(Action);
                Action = nullptr;
                action();
            }
        };

        // Leaves Update to the base and notes LateUpdate only.
        class LateOnly : public Component
        {
        public:
            explicit LateOnly(Journal& journal) : m_Journal(&journal) {}

        protected:
            // Writes a fixed label, so two of these in one scene give identical lines and are told
            // apart only by their position in the journal.
            void LateUpdate() override { m_Journal->push_back("late.LateUpdate"); }

        private:
            Journal* m_Journal;
        };

        // "first" a, the driver d, "Parent" with b and its "Child" with c, "Last" with e and z (z
        // started, then disabled). All started before the case's frame.
        struct Brawl
        {
            // Creation order sets the walk order that the cases expect: a, d, b, c, e and then z.
            // The child is made right after b, so c follows its parent's component and comes
            // before those of "Last".
            Brawl()
            {
                first = &scene.CreateGameObject("First");
                a = &first->AddComponent<Recorder>(journal, "a");
                driverObject = &scene.CreateGameObject("Driver");
                driver = &driverObject->AddComponent<Driver>(journal, "d");
                parent = &scene.CreateGameObject("Parent");
                b = &parent->AddComponent<Recorder>(journal, "b");
                child = &scene.CreateGameObject("Child", parent);
                c = &child->AddComponent<Recorder>(journal, "c");
                last = &scene.CreateGameObject("Last");
                e = &last->AddComponent<Recorder>(journal, "e");
                z = &last->AddComponent<Recorder>(journal, "z");
                // This step must come before z is disabled. Having started, z can run in the same
                // pass that enables it again, whereas a component that never started has to wait
                // for the next frame.
                scene.Step(FRAME);
                z->SetEnabled(false);
                // Drops the lines of the setup frame, so the journal holds only what happens in
                // the case itself.
                journal.clear();
            }

            // Declared before the scene so that it is destroyed after it; the components were
            // given this journal and may still write to it during teardown.
            Journal journal;
            Scene scene;
            // These pointers refer to objects and components made through the scene, and Brawl
            // never deletes them. After an action destroys one, the case must not use its pointer
            // again.
            GameObject* first;
            GameObject* driverObject;
            GameObject* parent;
            GameObject* child;
            GameObject* last;
            Recorder* a;
            Driver* driver;
            Recorder* b;
            Recorder* c;
            Recorder* e;
            Recorder* z;
        };

        TEST(ScenePassLists, ChangesMadeDuringAPassTakeEffectAtEachComponentsTurn)
        {
            struct Case
            {
                const char* Name;
                std::function<void(Brawl&)> Action;
                // Labels only, in calling order; the loop below appends the hook name, so one row
                // serves both passes.
                Journal ThisFrame;
                Journal NextFrame;
            };
            // z is missing because it starts out disabled.
            const Journal all = {"a", "d", "b", "c", "e"};
            // The driver d is second, so a change to a shows only in the next frame, while a
            // change to b, c, e or z already shows in this one. Disabling a therefore expects the
            // full list now and {"d", "b", "c", "e"} afterwards. The added component n appears
            // only in the next frame, since it has not started when the pass runs.
            const std::vector<Case> cases = {
                {"nothing", [](Brawl&) {}, all, all},
                {"disable a later one", [](Brawl& w) { w.b->SetEnabled(false); }, {"a", "d", "c", "e"}, {"a", "d", "c", "e"}},
                {"disable an earlier one", [](Brawl& w) { w.a->SetEnabled(false); }, all, {"d", "b", "c", "e"}},
                {"enable a later one", [](Brawl& w) { w.z->SetEnabled(true); }, {"a", "d", "b", "c", "e", "z"},
                 {"a", "d", "b", "c", "e", "z"}},
                {"disable and enable again",
                 [](Brawl& w) {
                     // Leaving and returning before its turn must neither lose b nor enter it
                     // twice; it is called once, in its old place.
                     w.b->SetEnabled(false);
                     w.b->SetEnabled(true);
                 },
                 all, all},
                {"disable oneself", [](Brawl& w) { w.driver->SetEnabled(false); }, all, {"a", "b", "c", "e"}},
                {"deactivate a parent", [](Brawl& w) { w.parent->SetActive(false); }, {"a", "d", "e"}, {"a", "d", "e"}},
                {"deactivate a parent and activate it again",
                 [](Brawl& w) {
                     // The same rule for a whole subtree: b and c are both switched off and on,
                     // and each must be called exactly once.
                     w.parent->SetActive(false);
                     w.parent->SetActive(true);
                 },
                 all, all},
                {"deactivate a child under its parent", [](Brawl& w) { w.child->SetActive(false); }, {"a", "d", "b", "e"},
                 {"a", "d", "b", "e"}},
                {"move a child under an inactive object",
                 [](Brawl& w) {
                     // e drops out with its object, and c drops out because its new parent is
                     // inactive, although the child itself was never deactivated.
                     w.last->SetActive(false);
                     w.child->SetParent(w.last);
                 },
                 {"a", "d", "b"}, {"a", "d", "b"}},
                {"move a child out from under an inactive parent",
                 [](Brawl& w) {
                     // The parent takes c out of the pass and the move to the root brings it back.
                     // Its turn has not come yet, so it still runs in this frame, while b stays
                     // out.
                     w.parent->SetActive(false);
                     w.child->SetParent(nullptr);
                 },
                 {"a", "d", "c", "e"}, {"a", "d", "c", "e"}},
                {"destroy a later component", [](Brawl& w) { Object::Destroy(w.b); }, {"a", "d", "c", "e"},
                 {"a", "d", "c", "e"}},
                {"destroy a later object and its child", [](Brawl& w) { Object::Destroy(w.parent); }, {"a", "d", "e"},
                 {"a", "d", "e"}},
                {"destroy oneself", [](Brawl& w) { Object::Destroy(w.driverObject); }, all, {"a", "b", "c", "e"}},
                {"destroy an earlier one and enable a later one",
                 [](Brawl& w) {
                     // a has already run and so stays in this frame's list. One removal before the
                     // current position and one addition after it must not shift the walk so that
                     // it skips or repeats a component.
                     Object::Destroy(w.a);
                     w.z->SetEnabled(true);
                 },
                 {"a", "d", "b", "c", "e", "z"}, {"d", "b", "c", "e", "z"}},
                {"add a component", [](Brawl& w) { w.last->AddComponent<Recorder>(w.journal, "n"); }, all,
                 {"a", "d", "b", "c", "e", "n"}},
            };
            for (const char* hook : {"Update", "LateUpdate"})
                for (const Case& c : cases)
                {
                    // Each combination of case and hook gets a new scene, since the actions
                    // destroy and move objects.
                    Brawl brawl;
                    brawl.driver->InLateUpdate = std::string(hook) == "LateUpdate";
                    // Capturing by reference is sound because the action runs in the first step
                    // below, while both the brawl and the case are alive.
                    brawl.driver->Action = [&brawl, &c] { c.Action(brawl); };
                    Journal expectedThis, expectedNext;
                    for (const std::string& label : c.ThisFrame) expectedThis.push_back(label + "." + hook);
                    for (const std::string& label : c.NextFrame) expectedNext.push_back(label + "." + hook);
                    brawl.scene.Step(FRAME);
                    EXPECT_EQ(Only(brawl.journal, hook), expectedThis) << c.Name << ", during " << hook;
                    brawl.journal.clear();
                    // The action has been used up, so this frame shows only what the change left
                    // behind.
                    brawl.scene.Step(FRAME);
                    EXPECT_EQ(Only(brawl.journal, hook), expectedNext) << c.Name << ", the next frame, after " << hook;
                }
        }

        TEST(ScenePassLists, ACompactionUnderAnUpdateKeepsTheRestOfThePassInOrder)
        {
            // The no-op hooks of the components between leave the list while the walk is on it.
            Journal journal;
            Scene scene;
            GameObject& object = scene.CreateGameObject("Object");
            object.AddComponent<Recorder>(journal, "a");
            // This component has no Update of its own, so it should leave that list while staying
            // in the late one. Placed between recorders, it makes a removal shift the entries that
            // are still to be walked.
            object.AddComponent<LateOnly>(journal);
            object.AddComponent<Recorder>(journal, "b");
            object.AddComponent<LateOnly>(journal);
            object.AddComponent<Recorder>(journal, "c", 1);
            // The second frame walks the lists as the first one left them, which would expose an
            // entry lost or moved by the removal.
            for (int frame = 0; frame < 2; ++frame)
            {
                journal.clear();
                scene.Step(FRAME);
                EXPECT_EQ(Only(journal, "Update"), (Journal{"a.Update", "b.Update", "c.Update"})) << "frame " << frame;
                EXPECT_EQ(Only(journal, "LateUpdate"),
                          (Journal{"a.LateUpdate", "late.LateUpdate", "b.LateUpdate", "late.LateUpdate", "c.LateUpdate"}))
                    << "frame " << frame;
            }
        }

        TEST(ScenePassLists, AComponentLeftOutOfOnePassStaysInTheOtherThroughActivityChanges)
        {
            struct Case
            {
                const char* Name;
                std::function<void(GameObject&, Component&)> Leave;
                std::function<void(GameObject&, Component&)> Return;
            };
            const std::vector<Case> cases = {
                {"disabled and enabled", [](GameObject&, Component& late) { late.SetEnabled(false); },
                 [](GameObject&, Component& late) { late.SetEnabled(true); }},
                {"its parent deactivated and activated", [](GameObject& parent, Component&) { parent.SetActive(false); },
                 [](GameObject& parent, Component&) { parent.SetActive(true); }},
            };
            for (const Case& c : cases)
            {
                Journal journal;
                Scene scene;
                GameObject& parent = scene.CreateGameObject("Parent");
                GameObject& child = scene.CreateGameObject("Child", &parent);
                // Sits on the child, so that deactivating the parent reaches it through the
                // hierarchy and not through its own object.
                Component& late = child.AddComponent<LateOnly>(journal);
                // Frames 0 and 1 run normally, 2 and 3 are spent out of the passes, and 4 and 5
                // follow the return. Each state lasts two frames, to cover both the change and the
                // frame after it. The changes are made between steps, not inside a pass.
                for (int frame = 0; frame < 6; ++frame)
                {
                    if (frame == 2) c.Leave(parent, late);
                    if (frame == 4) c.Return(parent, late);
                    journal.clear();
                    scene.Step(FRAME);
                    // The whole journal is compared without a filter, so a second call in one
                    // frame would fail too.
                    const Journal expected = frame == 2 || frame == 3 ? Journal{} : Journal{"late.LateUpdate"};
                    EXPECT_EQ(journal, expected) << c.Name << ", frame " << frame;
                }
            }
        }

        TEST(ScenePassLists, AComponentThatNeverStartedJoinsThePassesOnlyAfterItsStart)
        {
            Journal journal;
            Scene scene;
            GameObject& sleeper = scene.CreateGameObject("Sleeper");
            // Deactivated before the component is added, so that the recorder has not started when
            // the first frame runs.
            sleeper.SetActive(false);
            sleeper.AddComponent<Recorder>(journal, "s");
            GameObject& waker = scene.CreateGameObject("Waker");
            Driver& driver = waker.AddComponent<Driver>(journal, "w", -1);
            // Starts the driver. Its action is set afterwards, so the activation happens inside
            // the Update pass of the second step.
            scene.Step(FRAME);
            driver.Action = [&sleeper] { sleeper.SetActive(true); };
            journal.clear();
            scene.Step(FRAME);
            // Activated during the pass: awake and enabled at once, started with the next frame.
            EXPECT_EQ(Only(journal, "Update"), (Journal{"w.Update"}));
            journal.clear();
            scene.Step(FRAME);
            // The driver started two steps earlier, so the sleeper's Start is the only one in this
            // frame. Its Update follows in the same frame.
            EXPECT_EQ(Only(journal, "Start"), Journal{"s.Start"});
            EXPECT_EQ(Only(journal, "Update"), (Journal{"w.Update", "s.Update"}));
        }
    }
}
