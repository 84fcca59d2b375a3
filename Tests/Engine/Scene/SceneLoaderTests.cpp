/*
 * Loads small JSON scenes through SceneLoader and checks the objects, fields and references that
 * result, or the exact error text. Linked is the probe component: it has a plain field, a
 * reference to an object and a reference to a component, and it notes in Awake whether its fields
 * had been read by then. LoadError wraps the failing loads and also checks that the scene is left
 * empty. The last test nests objects up to the depth limit and one level past it.
 */
#include "Tests/Engine/Scene/SceneFixture.h"

#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/SceneLoader.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <gtest/gtest.h>

namespace Engine::Testing
{
    namespace
    {
        class Linked : public Component
        {
        public:
            // The default doubles as a marker: Awake takes any other value as proof that Serialize
            // has run, so scenes that check AwokeWithFields must give a speed other than 1.
            float m_Speed = 1.0f;
            Ref<GameObject> m_Friend;
            Ref<Linked> m_Partner;
            bool AwokeWithFields = false;

            void Serialize(Archive& ar) override
            {
                ar("m_Speed", m_Speed);
                ar("m_Friend", m_Friend);
                ar("m_Partner", m_Partner);
            }

        protected:
            void Awake() override { AwokeWithFields = m_Speed != 1.0f; }
        };

        void Register()
        {
            // Has no guard, unlike a one-time setup: LoadError comes here for every case, so the
            // registry must accept the same class repeatedly.
            TypeRegistry::Instance().Register<Linked, Component>("Linked");
        }

        // Returns the error text of a refused load, or "loaded" if nothing was thrown, so a case
        // that wrongly succeeds shows up as a plain string mismatch. Each call uses a fresh scene,
        // which is what makes the check for empty roots meaningful.
        std::string LoadError(const std::string& text)
        {
            Register();
            Scene scene;
            AssetDatabase assets(VELTRANE_SOURCE_DIR "/Tests/Data");
            SceneLoader loader(scene, assets);
            try
            {
                // Parsing happens inside the try as well, so a SerializationError from bad JSON
                // would be returned in the same way.
                loader.Load(ParseJson(text, "scene.json"), "scene.json");
            }
            catch (const SerializationError& error)
            {
                EXPECT_TRUE(scene.Roots().empty()) << "half-loaded: " << text;
                return error.what();
            }
            return "loaded";
        }
    }

    TEST(SceneLoader, BuildsTheHierarchyThenReadsFieldsWithForwardReferencesThenAwakes)
    {
        Register();
        Scene scene;
        AssetDatabase assets(VELTRANE_SOURCE_DIR "/Tests/Data");
        SceneLoader loader(scene, assets);
        // A points at B/Child, which appears later in the text, so references can resolve only
        // once the whole hierarchy exists. Child's own Linked has a null friend and leaves out its
        // other fields, which are both allowed.
        const char* text = R"({"m_Objects": [
            {"m_Name": "A", "m_Tag": "Player", "m_Layer": 3, "m_Position": {"x": 1, "y": 2, "z": 3},
             "m_Components": [{"$type": "Linked", "m_Speed": 2.5, "m_Friend": {"$object": "B/Child"}, "m_Partner": {"$object": "B/Child"}}]},
            {"m_Name": "B", "m_Children": [
                {"m_Name": "Child", "m_Components": [{"$type": "Linked", "m_Friend": null}]},
                {"m_Name": "Off", "m_IsActive": false}]}
        ]})";
        std::vector<GameObject*> roots = loader.Load(ParseJson(text), "scene.json");
        // The loader returns top-level objects: A and B, without B's two children.
        ASSERT_EQ(roots.size(), 2u);
        GameObject* a = scene.Find("A");
        GameObject* child = scene.Find("B/Child");
        ASSERT_TRUE(a && child);
        auto* linked = a->GetComponent<Linked>();
        ASSERT_TRUE(linked);
        // The speed of 2.5 differs from the default, so this holds only if the fields were read
        // before Awake.
        EXPECT_TRUE(linked->AwokeWithFields);
        EXPECT_EQ(linked->m_Friend.Get(), child);
        // Both fields name the same path. The field's type decides the result: the object itself
        // for m_Friend, that object's Linked for m_Partner.
        EXPECT_EQ(linked->m_Partner.Get(), child->GetComponent<Linked>());
        EXPECT_EQ(a->Tag(), "Player");
        EXPECT_EQ(a->Layer(), 3);
        EXPECT_EQ(a->GetTransform().Position(), glm::vec3(1, 2, 3));
        EXPECT_FALSE(scene.Find("B/Off")->ActiveSelf());
        EXPECT_TRUE(child->ActiveInHierarchy());
    }

    TEST(SceneLoader, MalformedScenesGiveTheFileAndPathAndLeaveNothingBehind)
    {
        struct Case
        {
            const char* Text;
            const char* Error;
        };
        // The path in each message counts array entries from zero and ends at the value at fault;
        // an error in the document's root has no path. Layer 32 is the first value past the range.
        // A slash is refused in names because it separates the steps of an object path such as
        // B/Child.
        const Case cases[] = {
            {R"([])", "scene.json: expected a scene object, got an array"},
            {R"({"m_Objects": {}})", "scene.json: /m_Objects: expected an array, got an object"},
            {R"({"m_Objects": [{"m_Name": "A", "m_Components": [{"$type": "Nope"}]}]})",
             "scene.json: /m_Objects/0/m_Components/0/$type: unknown class 'Nope'"},
            {R"({"m_Objects": [{"m_Name": "A", "m_Components": [{"m_Speed": 1}]}]})",
             "scene.json: /m_Objects/0/m_Components/0: a component needs a \"$type\""},
            {R"({"m_Objects": [{"m_Name": "A", "m_Components": [{"$type": "Linked", "m_Speed": "fast"}]}]})",
             "scene.json: /m_Objects/0/m_Components/0/m_Speed: expected a number, got a string"},
            {R"({"m_Objects": [{"m_Name": "A", "m_Components": [{"$type": "Linked", "m_Friend": {"$object": "Ghost"}}]}]})",
             "scene.json: /m_Objects/0/m_Components/0/m_Friend: missing object 'Ghost'"},
            {R"({"m_Objects": [{"m_Name": "A", "m_Children": [{"m_Name": "B", "m_Components": [{"$type": "Linked", "m_Partner": {"$object": "A"}}]}]}]})",
             "scene.json: /m_Objects/0/m_Children/0/m_Components/0/m_Partner: object 'A' has no Linked"},
            {R"({"m_Objects": [{"m_Name": "A", "m_Layer": 32}]})",
             "scene.json: /m_Objects/0/m_Layer: expected a value in [0, 31], got 32"},
            {R"({"m_Objects": [{"m_Name": "A/B"}]})", "scene.json: /m_Objects/0/m_Name: an object name cannot hold '/'"},
            {R"({"m_Objects": [{"m_Name": "A"}, {"m_Name": "B", "m_Children": [{"m_Name": "C", "m_Children": 5}]}]})",
             "scene.json: /m_Objects/1/m_Children/0/m_Children: expected an array, got a number"},
        };
        for (const Case& c : cases) EXPECT_EQ(LoadError(c.Text), c.Error) << c.Text;
    }

    namespace
    {
        // A chain of `depth` objects, each one the only child of the one before, with a component each.
        std::string Chain(size_t depth)
        {
            // Opens every object first and closes them all afterwards, so each one lands in the
            // child list of the one before. For a depth of 2 that is two openings, two "]}" and a
            // last "]}" for the outer list and document; the innermost object has an empty child
            // list.
            std::string text = R"({"m_Objects": [)";
            for (size_t i = 0; i < depth; ++i)
                text += R"({"m_Name": "L", "m_Components": [{"$type": "Linked", "m_Speed": 2}], "m_Children": [)";
            for (size_t i = 0; i < depth; ++i) text += "]}";
            return text + "]}";
        }
    }

    // A deep chain loads in time linear in its objects (it used to grow with the cube of the depth),
    // and past the limit it is refused with the path of the first object too deep.
    TEST(SceneLoader, NestingLoadsUpToTheDepthLimitAndIsRefusedPastIt)
    {
        Register();
        {
            Scene scene;
            AssetDatabase assets(VELTRANE_SOURCE_DIR "/Tests/Data");
            SceneLoader loader(scene, assets);
            std::vector<GameObject*> roots = loader.Load(ParseJson(Chain(SceneLoader::MAX_DEPTH)), "scene.json");
            ASSERT_EQ(roots.size(), 1u);
            GameObject* deepest = roots[0];
            // Starts at 1 because the root is itself a level: a chain of three takes two descents
            // and ends at 3.
            size_t depth = 1;
            for (; deepest->ChildCount() > 0; ++depth) deepest = deepest->GetChild(0);
            EXPECT_EQ(depth, SceneLoader::MAX_DEPTH);
            EXPECT_TRUE(deepest->ActiveInHierarchy());
            ASSERT_TRUE(deepest->GetComponent<Linked>());
            // The deepest component must have its speed of 2 read before Awake, just like a
            // shallow one.
            EXPECT_TRUE(deepest->GetComponent<Linked>()->AwokeWithFields);
        }
        std::string path = "/m_Objects/0";
        // The root is level 1, so the first object past the limit lies MAX_DEPTH child steps below
        // it, which is how often this loop runs.
        for (size_t i = 1; i < SceneLoader::MAX_DEPTH + 1; ++i) path += "/m_Children/0";
        // The path follows MAX_DEPTH but the message spells out 4096, so a change of the limit
        // needs a change here too.
        EXPECT_EQ(LoadError(Chain(SceneLoader::MAX_DEPTH + 1)),
                  "scene.json: " + path + ": objects nested deeper than 4096 levels");
    }
}
