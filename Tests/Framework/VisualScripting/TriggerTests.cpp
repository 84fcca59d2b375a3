/*
 * Tests a trigger from its start to its end: the guard against overlapping runs, faults, commands,
 * lifecycle hooks, loading from a scene and physics callbacks. Most tests put triggers on objects,
 * set them off directly, by command or by contact, step the scene and compare the journal with the
 * exact lines expected. Tasks that wait move on only with a step, so what is checked before a step
 * and after it differs on purpose. Adding a trigger may already write hook notes, which some tests
 * clear first.
 */
#include "Tests/Framework/VisualScripting/ScriptingFixture.h"

#include "Framework/VisualScripting/Trigger.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/SceneLoader.h"
#include "Engine/Serialization/AssetDatabase.h"

#include <nlohmann/json.hpp>

namespace Veltrane::Runtime::VisualScripting::Testing
{
    namespace
    {
        using TriggerTest = ScriptingTest;
        using Lines = std::vector<std::string>;

        // Asks for the arguments too, so each run shows its self and target.
        std::unique_ptr<InstructionNote> Note(std::string label) { return std::make_unique<InstructionNote>(std::move(label), true); }

        // A trigger whose list runs `Note`, calls `again` and waits `frames`.
        Trigger& AddTrigger(Engine::GameObject& object, const std::string& label, int frames,
                            std::function<void(const Common::Args&)> again = nullptr,
                            std::unique_ptr<Event> event = nullptr)
        {
            // The order matters: the note comes before the call, so it is in the journal when a
            // second start is tried, and the wait comes last, so the run stays open after that
            // try.
            InstructionList::Items items;
            items.push_back(Note(label));
            // An empty function, the default, tests false and adds no instruction.
            if (again) items.push_back(std::make_unique<InstructionCall>(std::move(again)));
            if (frames > 0) items.push_back(std::make_unique<InstructionWaitFrames>(label, frames));
            return object.AddComponent<Trigger>(std::move(event), InstructionList(std::move(items)));
        }
    }

    TEST_F(TriggerTest, RunIsIgnoredWhileARunGoesOnIncludingFromInsideItsOwnInstructions)
    {
        Engine::GameObject& object = m_Scene.CreateGameObject("Door");
        Engine::GameObject& hero = m_Scene.CreateGameObject("Hero");
        // Filled in for each case before its first run, because the lambda has to exist before the
        // trigger that it calls.
        Trigger* self = nullptr;
        int reentries = 0;
        auto again = [&](const Common::Args& args) {
            ++reentries;
            // If the guard let this through, the list would call the lambda again and recurse
            // without end. An ignored run must answer a task that is already completed.
            Engine::Task ignored = self->Run(args.Target());
            EXPECT_TRUE(ignored.IsCompleted());
        };
        struct Case
        {
            const char* Name;
            int Frames;
        };
        // With 0 frames the run is over when Run returns; with 1 it stays open until the scene
        // steps. The guard has to hold in both.
        for (const Case& c : {Case{"completes at once", 0}, Case{"waits a frame", 1}})
        {
            SCOPED_TRACE(c.Name);
            Journal().clear();
            reentries = 0;
            // Each case adds another trigger to the same object. The label is the case name, which
            // keeps their lines apart.
            Trigger& trigger = AddTrigger(object, c.Name, c.Frames, again);
            self = &trigger;

            Engine::Task first = trigger.Run(&hero);
            // Counted right after Run returns, so the list must have reached the call within Run
            // itself.
            EXPECT_EQ(reentries, 1);
            EXPECT_EQ(trigger.IsRunning(), c.Frames > 0);
            if (c.Frames > 0)
            {
                EXPECT_TRUE(trigger.Run(&hero).IsCompleted()) << "ignored while waiting";
            }
            Step(c.Frames);
            EXPECT_FALSE(trigger.IsRunning());
            EXPECT_TRUE(first.IsCompletedSuccessfully());
            // Three starts were tried in the waiting case and two in the other, yet a single line
            // may appear. Searching for "(Door," leaves out the begin and end notes of the wait.
            EXPECT_EQ(JournalLines("(Door,"), (Lines{std::string(c.Name) + "(Door,Hero)"})) << "one run only";

            // Runs with no target, so its line ends in "none" and cannot be mistaken for the first
            // run's.
            Engine::Task second = trigger.Run(nullptr);
            Step(c.Frames);
            EXPECT_TRUE(second.IsCompletedSuccessfully());
            EXPECT_EQ(JournalLines("(Door,"), (Lines{std::string(c.Name) + "(Door,Hero)", std::string(c.Name) + "(Door,none)"}))
                << "a run after the first has ended goes ahead";
        }
    }

    TEST_F(TriggerTest, AFaultingRunEndsTheGuardAndIsLogged)
    {
        Engine::GameObject& object = m_Scene.CreateGameObject("Trap");
        InstructionList::Items items;
        // Fails only after a frame, so the fault comes up in a run that is already waiting, not
        // inside the call to Run.
        items.push_back(std::make_unique<InstructionFail>("jammed", true));
        Trigger& trigger = object.AddComponent<Trigger>(nullptr, InstructionList(std::move(items)));
        // Has to exist before the step below, during which the error is logged.
        Engine::LogCapture log;
        Engine::Task run = trigger.Run(nullptr);
        EXPECT_TRUE(log.Entries().empty());
        Step();
        EXPECT_TRUE(run.IsFaulted());
        EXPECT_FALSE(trigger.IsRunning());
        // The message joins the name of the trigger's object with the text of the exception.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Trigger 'Trap': jammed"));
    }

    TEST_F(TriggerTest, CommandsReachEveryTriggerOnTheObjectInComponentOrderAndEachEventDecides)
    {
        Engine::GameObject& object = m_Scene.CreateGameObject("Crate");
        Engine::GameObject& attacker = m_Scene.CreateGameObject("Attacker");
        Engine::GameObject& other = m_Scene.CreateGameObject("Other");
        AddTrigger(object, "first", 0, nullptr, std::make_unique<EventOnCommand>("first", "on-hit"));
        AddTrigger(object, "second", 0, nullptr, std::make_unique<EventOnCommand>("second", "on-open"));
        AddTrigger(object, "third", 0, nullptr, std::make_unique<EventOnCommand>("third", "on-hit"));
        AddTrigger(other, "elsewhere", 0, nullptr, std::make_unique<EventOnCommand>("elsewhere", "on-hit"));
        object.AddComponent<Trigger>(); // no event: the command passes it by
        // Adding the triggers has already noted their awake and enable hooks; the comparison below
        // is about commands alone.
        Journal().clear();

        Trigger::SendCommand(&object, TriggerCommand("on-hit", &attacker));
        // The second event notes the command but does not run, as it listens for "on-open". Each
        // run's line follows directly after its own command line, and the trigger on the other
        // object hears nothing.
        EXPECT_EQ(Journal(), (Lines{"first.command:on-hit", "first(Crate,Attacker)", "second.command:on-hit",
                                    "third.command:on-hit", "third(Crate,Attacker)"}));

        Journal().clear();
        Trigger::SendCommand(&object, TriggerCommand("on-open", nullptr));
        EXPECT_EQ(JournalLines("(Crate"), (Lines{"second(Crate,none)"}));
        // Sending to no object must simply return.
        Trigger::SendCommand(nullptr, TriggerCommand("on-hit", &attacker));
    }

    TEST_F(TriggerTest, EventHearsTheTriggersLifecycleAndKnowsWhetherItIsActive)
    {
        Engine::GameObject& object = m_Scene.CreateGameObject("Lever");
        auto event = std::make_unique<EventOnCommand>("lever", "pull");
        // The trigger takes ownership of the event, so this pointer is good only while the trigger
        // lives and is not used after the object is destroyed.
        EventOnCommand* hooks = event.get();
        Trigger& trigger = object.AddComponent<Trigger>(std::move(event));
        EXPECT_EQ(hooks->GetTrigger(), &trigger);
        EXPECT_EQ(hooks->Self(), &object);
        EXPECT_TRUE(hooks->IsActive());
        // The start hook comes with the first step, not with adding the component.
        Step();
        trigger.SetEnabled(false);
        EXPECT_FALSE(hooks->IsActive());
        trigger.SetEnabled(true);
        // Switching off the whole object must reach the event just as disabling the component did,
        // though the trigger itself stays enabled.
        object.SetActive(false);
        EXPECT_FALSE(hooks->IsActive());
        object.SetActive(true);
        Engine::Object::Destroy(&object);
        Step();
        // Two rounds of disable and enable follow a single start: one from the component, one from
        // the object. Destroying the active object adds a last disable before destroy.
        EXPECT_EQ(Journal(), (Lines{"lever.awake", "lever.enable", "lever.start", "lever.disable", "lever.enable",
                                    "lever.disable", "lever.enable", "lever.disable", "lever.destroy"}));
    }

    TEST_F(TriggerTest, SceneFilesBuildTriggersWithTheirEventAndInstructions)
    {
        Engine::AssetDatabase assets(VELTRANE_SOURCE_DIR "/Tests/Data");
        Engine::SceneLoader loader(m_Scene, assets);
        // A braced list whose elements are all pairs beginning with a string becomes a JSON
        // object; other lists become arrays. The extra braces around the object, the component and
        // the instruction therefore make arrays of one element.
        const nlohmann::json scene = {
            {"m_Objects",
             {{{"m_Name", "Gate"},
               {"m_Components",
                {{{"$type", "Trigger"},
                  {"m_TriggerEvent", {{"$type", "TestEventOnCommand"}, {"m_Label", "gate"}, {"m_Command", "open"}}},
                  {"m_Instructions", {{"m_Instructions", {{{"$type", "TestInstructionNote"}, {"m_Label", "opened"}}}}}}}}}}}}};
        loader.Load(scene, "Gate.json");
        Engine::GameObject* gate = m_Scene.Find("Gate");
        ASSERT_NE(gate, nullptr);
        // The label "gate" in the first line shows that the event's fields were there by then. No
        // start line appears, as the scene has not stepped.
        EXPECT_EQ(Journal(), (Lines{"gate.awake", "gate.enable"})) << "fields are read before the trigger awakes";
        Trigger::SendCommand(gate, TriggerCommand("open", gate));
        // The bare label is right here: a note built from JSON does not write its arguments.
        EXPECT_EQ(JournalLines("opened"), (Lines{"opened"}));
    }

    TEST_F(TriggerTest, LastObjectSlotsReadNullOnceTheirObjectIsDestroyed)
    {
        Engine::GameObject& bullet = m_Scene.CreateGameObject("Bullet");
        Engine::GameObject& visitor = m_Scene.CreateGameObject("Visitor");
        // The slots belong to the Event class and not to one event, so they are set and read
        // without an instance.
        Event::SetLastCollidedObject(&bullet);
        Event::SetLastTriggerEnterObject(&visitor);
        EXPECT_EQ(Event::LastCollidedObject(), &bullet);
        EXPECT_EQ(Event::LastTriggerEnterObject(), &visitor);
        Engine::Object::Destroy(&bullet);
        Step();
        EXPECT_EQ(Event::LastCollidedObject(), nullptr);
        // Only the slot of the destroyed object may empty; the other keeps its object.
        EXPECT_EQ(Event::LastTriggerEnterObject(), &visitor);
        // Also leaves the shared slot empty for whatever runs next.
        Event::SetLastTriggerEnterObject(nullptr);
        EXPECT_EQ(Event::LastTriggerEnterObject(), nullptr);
    }
}

namespace Veltrane::Runtime::VisualScripting::Testing
{
    // Goes through solid and trigger contacts in 3D and 2D, then checks which components a trigger
    // adds to its object by itself.
    TEST_F(TriggerTest, PhysicsCallbacksReachTheEventAndAnEventThatNeedsAColliderGetsOne)
    {
        struct Case
        {
            const char* Name;
            bool Solid;
            bool TwoD;
            std::string Expected;
        };
        const Case cases[] = {
            {"3D contact", true, false, "pad.collision3D:Ball"},
            {"3D trigger enter", false, false, "pad.enter3D:Ball"},
            {"2D contact", true, true, "pad.collision2D:Ball"},
            {"2D trigger enter", false, true, "pad.enter2D:Ball"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Journal().clear();
            // A scene for each case, so that colliders of an earlier case cannot touch those of
            // this one.
            Engine::Scene scene;
            Engine::GameObject& pad = scene.CreateGameObject("Pad");
            Engine::GameObject& ball = scene.CreateGameObject("Ball");
            // Starts well apart, so that the contact begins in a step the test chooses.
            ball.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
            if (c.TwoD)
            {
                // Marking one collider of the pair as a trigger is enough to turn the contact into
                // a trigger enter.
                pad.AddComponent<Engine::CircleCollider2D>().SetIsTrigger(!c.Solid);
                ball.AddComponent<Engine::CircleCollider2D>();
            }
            else
            {
                pad.AddComponent<Engine::SphereCollider>().SetIsTrigger(!c.Solid);
                ball.AddComponent<Engine::SphereCollider>();
            }
            Trigger& trigger = pad.AddComponent<Trigger>(std::make_unique<EventContacts>("pad", false));
            // RequireRigidbody adds the 3D kind of body, so the 2D cases add theirs by hand.
            if (c.TwoD)
                pad.AddComponent<Engine::Rigidbody2D>();
            else
                trigger.RequireRigidbody();
            scene.Step(FRAME);
            // Nothing may be noted while the two are apart, which ties the line checked below to
            // the move.
            EXPECT_TRUE(Journal().empty());
            ball.GetTransform().SetPosition({0.25f, 0.0f, 0.0f});
            scene.Step(FRAME);
            // Compares the whole journal, so a callback of the wrong kind or a second one would
            // fail as well.
            EXPECT_EQ(Journal(), (Lines{c.Expected}));
        }

        Engine::GameObject& bare = m_Scene.CreateGameObject("Bare");
        // The event asks for a collider and the object has none, so adding the trigger must also
        // add a box.
        bare.AddComponent<Trigger>(std::make_unique<EventContacts>("bare", true));
        EXPECT_NE(bare.GetComponent<Engine::BoxCollider>(), nullptr);
        EXPECT_FALSE(bare.GetComponent<Engine::BoxCollider>()->IsTrigger()) << "strikes only see solid colliders";
        Engine::GameObject& round = m_Scene.CreateGameObject("Round");
        round.AddComponent<Engine::SphereCollider>();
        round.AddComponent<Trigger>(std::make_unique<EventContacts>("round", true));
        EXPECT_EQ(round.GetComponent<Engine::BoxCollider>(), nullptr) << "a collider of any kind will do";
        Engine::GameObject& plain = m_Scene.CreateGameObject("Plain");
        Trigger& plainTrigger = plain.AddComponent<Trigger>(std::make_unique<EventContacts>("plain", false));
        EXPECT_EQ(plain.GetComponent<Engine::Collider>(), nullptr);
        // Called twice on purpose: the second call must find the body of the first and add no
        // other.
        plainTrigger.RequireRigidbody();
        plainTrigger.RequireRigidbody();
        std::vector<Engine::Rigidbody*> bodies;
        plain.GetComponents(bodies);
        EXPECT_EQ(bodies.size(), 1u);
    }
}
