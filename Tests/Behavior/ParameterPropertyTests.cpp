/*
 * Exercises the properties that read and write a processor's parameters by name. A property holds
 * a parameter name and, optionally, the object whose processor it uses; without one it takes the
 * object in the arguments. Agent() makes the processor with known parameters, Kind() makes a
 * property for one name, and the tests compare what comes back for a match, another type, an
 * unknown name and an object without a processor. Writes land in the processor's own table, so a
 * value set through one property is read through another.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Classes/Data/Parameter.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Properties/Get/ParameterGetters.h"
#include "Behavior/Runtime/Properties/Set/ParameterSetters.h"

#include "Framework/Common/Marker.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/Values.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Math.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        // Builds a getter or setter of type T for one parameter name. Left null, the processor
        // argument leaves T's own default in place, which resolves to the object in the arguments;
        // given an object, the property is tied to that object whoever calls it.
        template <class T>
        T Kind(const std::string& name, Engine::GameObject* processor = nullptr)
        {
            T kind;
            kind.Fields().SetName(name);
            if (processor) kind.Fields().SetProcessor(Common::GetGameObjectInstance::Create(processor));
            return kind;
        }

        class ParameterPropertyTest : public BehaviorTest
        {
        protected:
            // An agent whose graph declares speed = 2.5, word = "hello", aim = (1, 2, 3) and flag = true.
            Processor& Agent()
            {
                GraphBuilder<BehaviorTree> tree;
                tree.Add<NodeBehaviorTreeEntry>();
                tree->Data().Add(std::make_unique<Parameter>("speed", std::make_unique<Variables::ValueNumber>(2.5)));
                tree->Data().Add(std::make_unique<Parameter>("word", std::make_unique<Variables::ValueString>("hello")));
                tree->Data().Add(std::make_unique<Parameter>(
                    "aim", std::make_unique<Variables::ValueVector3>(Engine::Vector3(1.0f, 2.0f, 3.0f))));
                tree->Data().Add(std::make_unique<Parameter>("flag", std::make_unique<Variables::ValueBool>(true)));
                // Declared without an object, which lets the location test put different objects
                // under this name.
                tree->Data().Add(std::make_unique<Parameter>("who", std::make_unique<Variables::ValueGameObject>()));
                // In Manual mode the graph runs on Tick alone, and these tests never tick. The
                // parameters can be read at once all the same, because the table is filled when
                // the processor starts up, not by an iteration.
                return MakeProcessor(tree.Shared(), UpdateLoop::Never, UpdateTime::Manual);
            }
        };
    }

    TEST_F(ParameterPropertyTest, GettersAnswerTheParameterOrTheirDefaults)
    {
        Processor& agent = Agent();
        Engine::GameObject& plain = m_Scene.CreateGameObject("NoProcessor");
        const Common::Args self(&agent.GetGameObject());
        const Common::Args bare(&plain);

        struct Case
        {
            const char* Name;
            std::function<std::string(const Common::Args&)> Read;
            std::string OnAgent;
            std::string WithoutProcessor;
        };
        // Turns a property of whatever type into a reader that answers text, so numbers, vectors
        // and colours fit one table. The property sits in a shared pointer because std::function
        // needs a copyable callable; copies of the reader then share one property.
        auto text = [](auto kind) {
            auto shared = std::make_shared<decltype(kind)>(std::move(kind));
            return [shared](const Common::Args& args) {
                return Variables::DynamicValue(shared->Get(args)).ToString();
            };
        };
        // The third column is the answer on the agent, the fourth the answer for an object without
        // a processor. Number to text and number to truth convert, so 2.5 reads as "2.5" and
        // "True". The object, sprite and texture rows print the result of a null test, so "1"
        // means that the text parameter gave null and did not throw.
        const Case cases[] = {
            {"number", text(Kind<GetDecimalParameter>("speed")), "2.5", "0"},
            {"number as text", text(Kind<GetStringParameter>("speed")), "2.5", ""},
            {"number as truth", text(Kind<GetBoolParameter>("speed")), "True", "False"},
            {"truth", text(Kind<GetBoolParameter>("flag")), "True", "False"},
            {"vector as direction", text(Kind<GetDirectionParameter>("aim")), "(1, 2, 3)", "(0, 0, 0)"},
            {"vector as position", text(Kind<GetPositionParameter>("aim")), "(1, 2, 3)", "(0, 0, 0)"},
            {"missing number", text(Kind<GetDecimalParameter>("nothing")), "0", "0"},
            {"missing colour", text(Kind<GetColorParameter>("nothing")), "RGBA(0, 0, 0, 0)", "RGBA(0, 0, 0, 0)"},
            {"missing text", text(Kind<GetStringParameter>("nothing")), "", ""},
            {"text as object", [](const Common::Args& a) { return std::to_string(Kind<GetSceneObjectParameter>("word").Get(a) == nullptr); }, "1", "1"},
            {"text as sprite", [](const Common::Args& a) { return std::to_string(Kind<GetSpriteParameter>("word").Get(a) == nullptr); }, "1", "1"},
            {"text as texture", [](const Common::Args& a) { return std::to_string(Kind<GetTextureParameter>("word").Get(a) == nullptr); }, "1", "1"},
        };
        for (const Case& c : cases)
        {
            // One reader serves both objects, which shows that the property keeps nothing from the
            // first read.
            EXPECT_EQ(c.Read(self), c.OnAgent) << c.Name;
            EXPECT_EQ(c.Read(bare), c.WithoutProcessor) << c.Name;
        }
    }

    // An existing parameter of the wrong type throws, whereas a missing one gives the default. The
    // truth getter differs from the others: it tries to convert, as it does for numbers, and so
    // fails on a vector with a ConversionError and not an InvalidCast.
    TEST_F(ParameterPropertyTest, ExactGettersRejectAValueOfAnotherKind)
    {
        Processor& agent = Agent();
        const Common::Args self(&agent.GetGameObject());
        EXPECT_THROW(Kind<GetColorParameter>("speed").Get(self), Engine::InvalidCast);
        EXPECT_THROW(Kind<GetDecimalParameter>("word").Get(self), Engine::InvalidCast);
        EXPECT_THROW(Kind<GetDirectionParameter>("speed").Get(self), Engine::InvalidCast);
        EXPECT_THROW(Kind<GetRotationParameter>("flag").Get(self), Engine::InvalidCast);
        EXPECT_THROW(Kind<GetBoolParameter>("aim").Get(self), Variables::ConversionError);
    }

    // The two ways of finding nothing have different answers here: four zeros, which is no valid
    // rotation, when the object has no processor, and the identity when the processor lacks the
    // name. Code that tests for one of them will miss the other.
    TEST_F(ParameterPropertyTest, RotationWithoutProcessorIsAllZeroButWithoutParameterIsIdentity)
    {
        Processor& agent = Agent();
        Engine::GameObject& plain = m_Scene.CreateGameObject("NoProcessor");
        const GetRotationParameter missing = Kind<GetRotationParameter>("nothing");
        EXPECT_EQ(missing.Get(Common::Args(&plain)), Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(missing.Get(Common::Args(&agent.GetGameObject())), Engine::Math::Identity());
        const Engine::Quaternion turned = Kind<GetRotationParameter>("aim").Get(Common::Args(&agent.GetGameObject()));
        // A vector parameter is taken as Euler angles, so (1, 2, 3) becomes the rotation built
        // from those three angles.
        EXPECT_EQ(turned, Engine::Math::Euler(Engine::Vector3(1.0f, 2.0f, 3.0f)));
    }

    TEST_F(ParameterPropertyTest, LocationFollowsMarkerObjectOrVector)
    {
        Processor& agent = Agent();
        const Common::Args self(&agent.GetGameObject());
        Engine::GameObject& marked = m_Scene.CreateGameObject("Marked");
        marked.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        Common::Marker& marker = marked.AddComponent<Common::Marker>();
        marker.SetOffset({0.0f, 0.0f, 1.0f});
        Engine::GameObject& plain = m_Scene.CreateGameObject("Plain");
        plain.GetTransform().SetPosition({0.0f, 7.0f, 0.0f});
        const GetLocationParameter who = Kind<GetLocationParameter>("who");
        // Getter and setter share the name "who" and nothing else; the object passes from one to
        // the other through the agent's table.
        const SetSceneObjectParameter setWho = Kind<SetSceneObjectParameter>("who");

        setWho.Set(&marked, self);
        EXPECT_EQ(who.Get(self), marker.GetLocation());
        setWho.Set(&plain, self);
        // The object moves from y = 7 to y = 8 after it was stored. The parameter holds the object
        // and not a position, so the read that follows has to agree with a location made after the
        // move.
        plain.GetTransform().SetPosition({0.0f, 8.0f, 0.0f});
        EXPECT_EQ(who.Get(self), Common::Location::FromObject(&plain));
        EXPECT_EQ(Kind<GetLocationParameter>("aim").Get(self), Common::Location(Engine::Vector3(1.0f, 2.0f, 3.0f)));
        // A number has no place in the scene, so the location is empty; unlike the exact getters,
        // this one does not throw on a type it cannot use.
        EXPECT_TRUE(Kind<GetLocationParameter>("speed").Get(self).IsEmpty());
        EXPECT_TRUE(Kind<GetLocationParameter>("nothing").Get(self).IsEmpty());
    }

    TEST_F(ParameterPropertyTest, SettersWriteKnownNamesAndReadBack)
    {
        Processor& agent = Agent();
        const Common::Args self(&agent.GetGameObject());
        int changes = 0;
        // Counts the writes that reached the table, which tells a dropped write from one that
        // stored a value.
        agent.RuntimeData().EventChangeParameter.Subscribe([&changes] { ++changes; });

        const SetNumberParameter speed = Kind<SetNumberParameter>("speed");
        speed.Set(4.0, self);
        EXPECT_EQ(speed.Get(self), 4.0);
        EXPECT_EQ(Kind<GetDecimalParameter>("speed").Get(self), 4.0);
        EXPECT_EQ(changes, 1);

        const SetVector3Parameter aim = Kind<SetVector3Parameter>("aim");
        aim.Set({0.0f, 0.0f, 9.0f}, self);
        EXPECT_EQ(aim.Get(self), Engine::Vector3(0.0f, 0.0f, 9.0f));
        Kind<SetStringParameter>("word").Set("bye", self);
        // A second property made for the same name reads "bye", so the value lives in the
        // processor and not in the property that wrote it.
        EXPECT_EQ(Kind<SetStringParameter>("word").Get(self), "bye");
        // One change each for speed, aim and word; the reads in between add none.
        EXPECT_EQ(changes, 3);

        // A name the processor does not hold: nothing changes, nothing is raised, the read-back is the default.
        const SetNumberParameter unknown = Kind<SetNumberParameter>("unknown");
        unknown.Set(8.0, self);
        EXPECT_EQ(unknown.Get(self), 0.0);
        EXPECT_EQ(changes, 3);

        // Without a processor the write is dropped.
        Engine::GameObject& plain = m_Scene.CreateGameObject("NoProcessor");
        speed.Set(1.0, Common::Args(&plain));
        EXPECT_EQ(speed.Get(Common::Args(&plain)), 0.0);
        // The same property was just used with another object, yet the agent still has the 4.0
        // written earlier.
        EXPECT_EQ(speed.Get(self), 4.0);

        // Reading back through a setter follows the exact rule even for truth values: the number
        // 4.0 throws here, though GetBoolParameter would convert a number. The object setter
        // answers null instead of throwing.
        EXPECT_THROW(Kind<SetBoolParameter>("speed").Get(self), Engine::InvalidCast);
        EXPECT_THROW(Kind<SetColorParameter>("speed").Get(self), Engine::InvalidCast);
        EXPECT_EQ(Kind<SetSceneObjectParameter>("speed").Get(self), nullptr);
    }

    TEST_F(ParameterPropertyTest, ProcessorPropertyNamesAnotherObject)
    {
        Processor& agent = Agent();
        Engine::GameObject& caller = m_Scene.CreateGameObject("Caller");
        // The caller has no processor, so 2.5 can come only from the agent named in the property.
        // The label shows the same choice: the object's name stands before the brackets when one
        // is set, and "Self" when none is.
        const GetDecimalParameter remote = Kind<GetDecimalParameter>("speed", &agent.GetGameObject());
        EXPECT_EQ(remote.Get(Common::Args(&caller)), 2.5);
        EXPECT_EQ(remote.String(), "Agent[speed]");
        EXPECT_EQ(Kind<GetDecimalParameter>("speed").String(), "Self[speed]");
    }

    TEST_F(ParameterPropertyTest, DefaultNumberPropertyReadsTheEmptyNameOfItsOwnProcessor)
    {
        Processor& agent = Agent();
        // Create() sets no name, as the empty brackets of the label show. The agent declares no
        // such parameter, so the number falls back to 0 without an error.
        const Common::PropertyGetDecimal score = GetDecimalParameter::Create();
        EXPECT_EQ(score.Get(&agent.GetGameObject()), 0.0);
        EXPECT_EQ(score.String(), "Self[]");
    }

    TEST_F(ParameterPropertyTest, KindsAreRegisteredUnderTheirStoredNames)
    {
        // The registry is searched by these strings, so renaming a type without keeping its
        // registered name makes Find return null. ASSERT then leaves the test before the record is
        // dereferenced, and the names after it stay unchecked.
        for (const char* name : {"GetBoolParameter", "GetColorParameter", "GetDecimalParameter", "GetDirectionParameter",
                                 "GetSceneObjectParameter", "GetLocationParameter", "GetPositionParameter",
                                 "GetRotationParameter", "GetSpriteParameter", "GetStringParameter", "GetTextureParameter",
                                 "SetBoolParameter", "SetColorParameter", "SetSceneObjectParameter", "SetNumberParameter",
                                 "SetSpriteParameter", "SetStringParameter", "SetTextureParameter", "SetVector3Parameter"})
        {
            const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find(name);
            ASSERT_NE(record, nullptr) << name;
            EXPECT_EQ(record->Info().Title, "Parameter") << name;
            EXPECT_EQ(record->Info().Category, "Behavior/Parameter") << name;
        }
    }
}
