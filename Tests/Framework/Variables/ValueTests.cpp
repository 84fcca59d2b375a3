/*
 * Checks the typed values of the variable system and the registry that maps type identifiers to
 * them. The fixture registers the built-in values and two asset values of its own, then the tests
 * work mostly through the base value interface: build a value, set or copy it, and compare what it
 * gives back. The registry is reached through static calls and set up again before each test, so
 * the tests count on repeated registration being accepted. The later tests cover the registry
 * itself: creation by identifier, lookup by class, and refusal of conflicting entries.
 */
#include "Framework/Variables/ValueTypes.h"
#include "Framework/Variables/Values.h"

#include "Engine/Core/Errors.h"
#include "Engine/Scene/Scene.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/RegisterProperties.h"
#include "Framework/Variables/RegisterVariables.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace
{
    namespace Common = Veltrane::Runtime::Common;
    using namespace Veltrane::Runtime::Variables;

    // A small asset family of its own, as a subsystem registers: a base and two generations below it.
    class Weapon : public Common::NamedAsset
    {
    public:
        using NamedAsset::NamedAsset;
    };
    // Registered under its own identifier, so a lookup of this class must stop here and not go on
    // to Weapon.
    class Sword : public Weapon
    {
    public:
        using Weapon::Weapon;
    };
    // Left without a value type on purpose of the lookup tests: its identifier has to come from
    // Sword, its nearest registered base.
    class GreatSword : public Sword
    {
    public:
        using Sword::Sword;
    };

    // The base template receives this class itself and the asset class it holds. Registration
    // below repeats the same pair, and the two must agree on the held class.
    class ValueWeapon : public TValueAsset<ValueWeapon, Weapon>
    {
    public:
        inline static const Engine::IdString TYPE_ID{"test-weapon"};
        using TValueAsset::TValueAsset;
    };
    // Holds a Sword or anything derived from it. A GreatSword is therefore kept, while a plain
    // Weapon such as the bow is stored as none.
    class ValueSword : public TValueAsset<ValueSword, Sword>
    {
    public:
        inline static const Engine::IdString TYPE_ID{"test-sword"};
        using TValueAsset::TValueAsset;
    };

    // Shares one scene object and a handful of assets among the tests. GoogleTest builds a new
    // fixture for each test, so changes to these members do not carry over.
    class ValueTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The built-in identifiers such as "number" and "sprite" must exist before the
            // registry tests look them up.
            RegisterVariables();
            // Each registration ties three things together: the identifier, the held class used
            // for lookup by class, and the function that creates a value from given content.
            ValueTypes::Register<ValueWeapon, Weapon>(ValueWeapon::TYPE_ID, &ValueWeapon::Create);
            ValueTypes::Register<ValueSword, Sword>(ValueSword::TYPE_ID, &ValueSword::Create);
        }

        // Declared before m_Hero because members are initialised in declaration order and m_Hero
        // refers to an object this scene creates.
        Engine::Scene m_Scene;
        Engine::GameObject& m_Hero = m_Scene.CreateGameObject("Hero");
        std::shared_ptr<Common::Sprite> m_Sprite = std::make_shared<Common::Sprite>("Coin");
        // A render texture serves as the "any texture" case: the texture value keeps it and the
        // sprite value refuses it.
        std::shared_ptr<Common::RenderTexture> m_Render = std::make_shared<Common::RenderTexture>("Feed");
        std::shared_ptr<Sword> m_Sword = std::make_shared<Sword>("Blade");
        std::shared_ptr<GreatSword> m_GreatSword = std::make_shared<GreatSword>("Claymore");
        // The base-class instance. It is a Weapon but not a Sword, which makes it the asset a
        // sword value has to turn down.
        std::shared_ptr<Weapon> m_Bow = std::make_shared<Weapon>("Bow");
    };

    // Set has three outcomes here: content of the held type is kept, convertible content is
    // converted, and the rest leaves the value's empty state. A refused Set does not preserve the
    // earlier content.
    TEST_F(ValueTest, SetKeepsWhatTheValueHoldsConvertsWhatItCanAndStoresNoneOtherwise)
    {
        struct Case
        {
            const char* Name;
            // Builds a fresh value for the case, often with content already in it, so that
            // clearing can be told from doing nothing. A number starting at 9 and given "3" must
            // read 0: neither the parsed 3 nor the old 9.
            std::function<std::unique_ptr<TValue>()> Make;
            DynamicValue Given;
            // The content read back after Set, which for refused objects and assets is a none
            // value and for refused plain types their default, such as 0.0 or false.
            DynamicValue Expected;
        };
        const Engine::Color red{1, 0, 0, 1};
        const std::vector<Case> cases = {
            {"number keeps a number", [] { return std::make_unique<ValueNumber>(9); }, 2.5, 2.5},
            {"number reads a truth value", [] { return std::make_unique<ValueNumber>(9); }, true, 1.0},
            {"number does not parse text", [] { return std::make_unique<ValueNumber>(9); }, "3", 0.0},
            {"number refuses a colour", [] { return std::make_unique<ValueNumber>(9); }, red, 0.0},
            {"boolean reads a number", [] { return std::make_unique<ValueBool>(); }, 0.5, true},
            {"boolean refuses an object", [] { return std::make_unique<ValueBool>(true); }, &m_Hero, false},
            {"string takes any text form", [] { return std::make_unique<ValueString>(); }, 2.5, "2.5"},
            {"string of none is empty", [] { return std::make_unique<ValueString>("x"); }, DynamicValue(), ""},
            {"colour keeps a colour", [] { return std::make_unique<ValueColor>(); }, red, red},
            {"colour refuses a vector", [=] { return std::make_unique<ValueColor>(red); }, Engine::Vector3{1, 1, 1},
             Engine::Color{}},
            {"vector keeps a vector", [] { return std::make_unique<ValueVector3>(); }, Engine::Vector3{1, 2, 3},
             Engine::Vector3{1, 2, 3}},
            {"object keeps an object", [] { return std::make_unique<ValueGameObject>(); }, &m_Hero, &m_Hero},
            {"object refuses a text", [&] { return std::make_unique<ValueGameObject>(&m_Hero); }, "Hero", DynamicValue()},
            {"sprite keeps a sprite", [] { return std::make_unique<ValueSprite>(); }, m_Sprite, m_Sprite},
            {"sprite refuses a texture", [&] { return std::make_unique<ValueSprite>(m_Sprite); }, m_Render, DynamicValue()},
            {"texture keeps any texture", [] { return std::make_unique<ValueTexture>(); }, m_Render, m_Render},
            {"texture refuses a sprite", [] { return std::make_unique<ValueTexture>(); }, m_Sprite, DynamicValue()},
            {"asset value keeps its class", [] { return std::make_unique<ValueSword>(); }, m_Sword, m_Sword},
            {"asset value keeps a derived class", [] { return std::make_unique<ValueSword>(); }, m_GreatSword, m_GreatSword},
            {"asset value refuses a base class", [&] { return std::make_unique<ValueSword>(m_Sword); }, m_Bow, DynamicValue()},
            {"asset value refuses a text", [&] { return std::make_unique<ValueSword>(m_Sword); }, "Blade", DynamicValue()},
        };
        for (const Case& c : cases)
        {
            std::unique_ptr<TValue> value = c.Make();
            value->Set(c.Given);
            // Compares in dynamic form, so one check serves numbers, objects and assets alike. The
            // printed text helps tell a wrong conversion from an empty result.
            EXPECT_TRUE(value->Get() == c.Expected) << c.Name << ": got " << value->Get().ToString();
        }
    }

    // Checks the descriptive side of the value interface, then that a copy has the same concrete
    // class and equal content. For objects and assets, equal content means the same held thing,
    // not a duplicate of it.
    TEST_F(ValueTest, EachValueDescribesItselfAndCopiesShareTheHeldThing)
    {
        struct Case
        {
            std::unique_ptr<TValue> Value;
            std::string Text;
            Engine::IdString TypeId;
            // The type of the thing held, not of the pointer to it: an object value reports
            // GameObject even when it holds nothing.
            std::type_index Held;
            // In these cases true for number, boolean, string and vector, and false for values
            // that refer to a scene object or an asset.
            bool CanSave;
        };
        // Filled by push_back because a Case owns its value through a unique_ptr and cannot be
        // copied, which a braced vector initialiser would require.
        std::vector<Case> cases;
        cases.push_back({std::make_unique<ValueNumber>(2.5), "2.5", "number", typeid(double), true});
        cases.push_back({std::make_unique<ValueBool>(true), "True", "boolean", typeid(bool), true});
        cases.push_back({std::make_unique<ValueString>("hi"), "hi", "string", typeid(std::string), true});
        cases.push_back({std::make_unique<ValueVector3>(Engine::Vector3{1, 0, 0}), "(1, 0, 0)", "vector3",
                         typeid(Engine::Vector3), true});
        cases.push_back({std::make_unique<ValueGameObject>(&m_Hero), "Hero", "game-object", typeid(Engine::GameObject), false});
        cases.push_back({std::make_unique<ValueGameObject>(), "(none)", "game-object", typeid(Engine::GameObject), false});
        cases.push_back({std::make_unique<ValueSprite>(m_Sprite), "Coin", "sprite", typeid(Common::Sprite), false});
        cases.push_back({std::make_unique<ValueSword>(), "(none)", "test-sword", typeid(Sword), false});
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.Value->String(), c.Text);
            EXPECT_EQ(c.Value->TypeID().String(), c.TypeId.String());
            EXPECT_EQ(c.Value->ValueType(), c.Held);
            EXPECT_EQ(c.Value->CanSave(), c.CanSave);
            std::unique_ptr<TValue> copy = c.Value->Copy();
            // Dereferencing makes typeid report the dynamic class, so a copy that came back as
            // some other value class would fail even if its content compared equal.
            EXPECT_EQ(typeid(*copy), typeid(*c.Value));
            EXPECT_TRUE(copy->Get() == c.Value->Get()) << c.Text;
        }

        // Sharing stops at the held content: the copy is a separate value, so setting it to 5
        // leaves the original at 1.
        ValueNumber original(1);
        std::unique_ptr<TValue> copy = original.Copy();
        copy->Set(5);
        EXPECT_EQ(original.Value(), 1.0);
    }

    TEST_F(ValueTest, RegistryCreatesValuesByTypeIdThroughTheirCreateFunctions)
    {
        // The integer 4 goes through the number's create function and still compares equal to
        // DynamicValue(4) when read back.
        std::unique_ptr<TValue> number = ValueTypes::Create("number", 4);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(typeid(*number), typeid(ValueNumber));
        EXPECT_TRUE(number->Get() == DynamicValue(4));

        // Refused content does not make creation fail. The bow is no Sword, so the result is a
        // real sword value holding none, unlike the null result for an unknown identifier below.
        std::unique_ptr<TValue> sword = ValueTypes::Create("test-sword", m_Bow);
        ASSERT_NE(sword, nullptr);
        EXPECT_TRUE(sword->Get().IsNone());

        EXPECT_EQ(ValueTypes::Create("no-such-type"), nullptr);
        EXPECT_FALSE(ValueTypes::Contains("no-such-type"));
    }

    // Lookup works from a class given as template argument or from an instance, and climbs the
    // base classes until it meets a registered one.
    TEST_F(ValueTest, RegistryFindsTheTypeIdOfAClassOrOfItsNearestRegisteredBase)
    {
        struct Case
        {
            const char* Name;
            Engine::IdString Found;
            const char* Expected;
        };
        // GreatSword has no entry of its own and resolves to "test-sword" instead of the more
        // distant "test-weapon". The bow passed as a plain Asset reference still gives
        // "test-weapon", so the instance form goes by the object's dynamic class.
        const std::vector<Case> cases = {
            {"the class itself", ValueTypes::TypeIdOf<Weapon>(), "test-weapon"},
            {"a registered derived class", ValueTypes::TypeIdOf<Sword>(), "test-sword"},
            {"a class below the most derived registration", ValueTypes::TypeIdOf<GreatSword>(), "test-sword"},
            {"a texture kind", ValueTypes::TypeIdOf<Common::RenderTexture>(), "texture"},
            {"a plain value", ValueTypes::TypeIdOf<double>(), "number"},
            {"an unregistered asset", ValueTypes::TypeIdOf<Common::Material>(), ""},
            {"an instance of a derived class", ValueTypes::TypeIdOf(*m_GreatSword), "test-sword"},
            {"an instance through its base", ValueTypes::TypeIdOf(static_cast<const Engine::Asset&>(*m_Bow)), "test-weapon"},
            {"an unregistered instance", ValueTypes::TypeIdOf(Common::Material()), ""},
        };
        for (const Case& c : cases) EXPECT_EQ(c.Found.String(), c.Expected) << c.Name;
    }

    TEST_F(ValueTest, RegisteringTwiceIsHarmlessButAConflictingRegistrationIsRefused)
    {
        // The size before repeating anything. Comparing against it keeps the test independent of
        // how many value types exist.
        const size_t before = ValueTypes::All().size();
        RegisterVariables();
        Common::RegisterProperties();
        // The same identifier, value class and held class as in SetUp, which counts as a repeat
        // and not as a conflict.
        ValueTypes::Register<ValueSword, Sword>(ValueSword::TYPE_ID, &ValueSword::Create);
        EXPECT_EQ(ValueTypes::All().size(), before);

        // Another class under a taken identifier, and a held class that already has an identifier.
        EXPECT_THROW((ValueTypes::Register<ValueWeapon, Weapon>("test-sword", &ValueWeapon::Create)), Engine::ArgumentError);
        // The inner parentheses keep the comma between the template arguments from being read as a
        // separator of macro arguments.
        EXPECT_THROW((ValueTypes::Register<ValueSword, Sword>("test-sword-again", &ValueSword::Create)), Engine::ArgumentError);
        // A refused registration must leave no partial entry behind, so the count is checked again
        // after both throws.
        EXPECT_EQ(ValueTypes::All().size(), before);
    }
}
