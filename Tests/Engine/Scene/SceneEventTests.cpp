/*
 * Checks scene events both ways they arise: built in code with AddCall and fired with Invoke, and
 * read from JSON by SceneLoader. Lamp and Siren both offer an operation named TurnOn and append to
 * the shared g_Calls, so the journal tells which component took a call and in what order. Each
 * test calls Register first, because events and scene files refer to classes and operations by
 * name. A test that reads g_Calls clears it beforehand, as the vector outlives the tests.
 */
#include "Tests/Engine/Scene/SceneFixture.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneEvent.h"
#include "Engine/Scene/SceneLoader.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <gtest/gtest.h>

namespace Engine::Testing
{
    namespace
    {
        std::vector<std::string> g_Calls;

        class Lamp : public Component
        {
        public:
            void TurnOn() { g_Calls.push_back(GetGameObject().Name() + ".Lamp.TurnOn"); }
        };

        class Siren : public Component
        {
        public:
            void TurnOn() { g_Calls.push_back(GetGameObject().Name() + ".Siren.TurnOn"); }
            void Wail() { g_Calls.push_back(GetGameObject().Name() + ".Siren.Wail"); }
        };

        class Button : public Component
        {
        public:
            SceneEvent m_OnPress;
            void Serialize(Archive& ar) override { ar("m_OnPress", m_OnPress); }
        };

        // TurnOn is registered once for each class, so the operation name alone does not settle
        // which component receives a call.
        void Register()
        {
            // The registries outlive a single test, so the flag turns later calls in the same
            // process into no-ops.
            static bool done = false;
            if (done) return;
            done = true;
            TypeRegistry::Instance().Register<Lamp, Component>("Lamp");
            TypeRegistry::Instance().Register<Siren, Component>("Siren");
            TypeRegistry::Instance().Register<Button, Component>("Button");
            SceneOperations::Register<Lamp>("TurnOn", &Lamp::TurnOn);
            SceneOperations::Register<Siren>("TurnOn", &Siren::TurnOn);
            SceneOperations::Register<Siren>("Wail", &Siren::Wail);
        }
    }

    TEST(SceneEvents, CallsRunInOrderOnTheFirstReceiverOrTheNamedClassAndAreRecorded)
    {
        Register();
        g_Calls.clear();
        Scene scene;
        GameObject& a = scene.CreateGameObject("A");
        a.AddComponent<Lamp>();
        a.AddComponent<Siren>();
        GameObject& b = scene.CreateGameObject("B");
        b.AddComponent<Siren>();
        SceneEvent event;
        event.AddCall(b, "Wail");
        event.AddCall(a, "TurnOn");
        // A holds Lamp before Siren, so the unnamed call above lands on Lamp; naming the class is
        // what reaches Siren.
        event.AddCall(a, "TurnOn", "Siren");
        event.Invoke();
        EXPECT_EQ(g_Calls, (std::vector<std::string>{"B.Siren.Wail", "A.Lamp.TurnOn", "A.Siren.TurnOn"}));
        ASSERT_EQ(scene.Records().size(), 3u);
        EXPECT_EQ(scene.Records()[0].Category, "scene-event");
        // The record keeps the object and operation without the class: B.Wail here, against
        // B.Siren.Wail in g_Calls.
        EXPECT_EQ(scene.Records()[0].Text, "B.Wail");
    }

    TEST(SceneEvents, ACallWhoseTargetIsGoneIsSkippedWithAWarning)
    {
        Register();
        g_Calls.clear();
        LogCapture log;
        Scene scene;
        GameObject& gone = scene.CreateGameObject("Gone");
        gone.AddComponent<Lamp>();
        GameObject& kept = scene.CreateGameObject("Kept");
        kept.AddComponent<Lamp>();
        SceneEvent event;
        event.AddCall(gone, "TurnOn");
        event.AddCall(kept, "TurnOn");
        Object::Destroy(&gone);
        // Destroy just marks the object. The step carries it out at the end of the frame, so the
        // target is really gone when Invoke runs.
        scene.Step(FRAME);
        event.Invoke();
        EXPECT_EQ(g_Calls, (std::vector<std::string>{"Kept.Lamp.TurnOn"}));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "lost its target"));
    }

    TEST(SceneEvents, LoadingChecksThatEachCallHasAReceiver)
    {
        Register();
        struct Case
        {
            const char* Operation;
            const char* Component;
            const char* Error;
        };
        // An empty component name lets any class on the object answer, so Wail finds Siren. Naming
        // Lamp narrows the search, and Wail then fails although Siren is present.
        const Case cases[] = {
            {"Wail", "", "loaded"},
            {"TurnOn", "Lamp", "loaded"},
            {"Explode", "", "scene.json: /m_Objects/0/m_Components/1/m_OnPress/m_Calls/0: object 'Panel' has no operation 'Explode'"},
            {"Wail", "Lamp", "scene.json: /m_Objects/0/m_Components/1/m_OnPress/m_Calls/0: object 'Panel' has no operation 'Wail' on Lamp"},
        };
        for (const Case& c : cases)
        {
            Scene scene;
            AssetDatabase assets(VELTRANE_SOURCE_DIR "/Tests/Data");
            SceneLoader loader(scene, assets);
            // Button sits between the other two, which gives the index 1 in the error paths. Lamp
            // comes after it, so the TurnOn case loads only if the check sees components listed
            // later than the event.
            nlohmann::json document = ParseJson(R"({"m_Objects": [{"m_Name": "Panel", "m_Components": [
                {"$type": "Siren"}, {"$type": "Button", "m_OnPress": {"m_Calls": [{"m_Target": {"$object": "Panel"}}]}},
                {"$type": "Lamp"}]}]})");
            // Bound by reference, so the two assignments below edit the document that is loaded.
            auto& call = document["m_Objects"][0]["m_Components"][1]["m_OnPress"]["m_Calls"][0];
            call["m_Operation"] = c.Operation;
            call["m_Component"] = c.Component;
            std::string result = "loaded";
            try
            {
                loader.Load(document, "scene.json");
            }
            catch (const SerializationError& error)
            {
                result = error.what();
            }
            EXPECT_EQ(result, c.Error) << c.Operation;
        }
    }
}
