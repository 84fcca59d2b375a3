/*
 * Checks the values that hold a skill, a shield or a melee weapon: which assets they accept, how
 * they describe themselves, how they copy, and how an asset's class leads to its type identifier.
 * The fixture registers the module and loads one asset of each class, and the tests fill values
 * with them directly or through the ValueTypes registry. A value that is given something of
 * another class ends up empty instead of keeping what it held.
 */
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Shield.h"
#include "Melee/Runtime/DataAssets/Skill.h"
#include "Melee/Runtime/RegisterMelee.h"
#include "Melee/Runtime/Variables/MeleeValues.h"

#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/TValue.h"
#include "Framework/Variables/ValueTypes.h"

#include "Engine/Serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        using Variables::DynamicValue;
        using Variables::TValue;
        using Variables::ValueTypes;

        class MeleeValueTest : public ::testing::Test
        {
        protected:
            MeleeValueTest() : assets(std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content")
            {
                // Runs before anything is loaded or looked up. The test framework builds a new
                // fixture for each test, so this can be called several times in one process and
                // has to bear that.
                RegisterMelee();
                skill = assets.Load<Skill>("Melee/Skills/Slash1.json");
                shield = assets.Load<Shield>("Melee/Shields/Buckler.json");
                weapon = assets.Load<MeleeWeapon>("Melee/Weapons/Sword.json");
            }

            // Declared ahead of the assets it loaded, so it is destroyed after these pointers are
            // released.
            Engine::AssetDatabase assets;
            std::shared_ptr<Skill> skill;
            std::shared_ptr<Shield> shield;
            std::shared_ptr<MeleeWeapon> weapon;
        };

        // A skill of a class derived from Skill still counts as a skill.
        class DerivedSkill : public Skill
        {
        };

        TEST_F(MeleeValueTest, SetKeepsOnlyAssetsOfTheHeldClass)
        {
            // Built in code and passed as its own class, so the value has to accept it through its
            // base and hand back the same object.
            auto derived = std::make_shared<DerivedSkill>();
            struct Case
            {
                const char* Name;
                std::function<std::unique_ptr<TValue>()> Make;
                DynamicValue Given;
                std::shared_ptr<Engine::Asset> Kept;
            };
            const Case cases[] = {
                {"skill <- skill", [this] { return std::make_unique<ValueSkill>(skill); }, skill, skill},
                {"skill <- derived", [this] { return std::make_unique<ValueSkill>(skill); }, derived, derived},
                {"skill <- shield", [this] { return std::make_unique<ValueSkill>(skill); }, shield, nullptr},
                {"skill <- weapon", [this] { return std::make_unique<ValueSkill>(skill); }, weapon, nullptr},
                {"skill <- text", [this] { return std::make_unique<ValueSkill>(skill); }, "Slash1", nullptr},
                {"shield <- shield", [this] { return std::make_unique<ValueShield>(shield); }, shield, shield},
                {"shield <- skill", [this] { return std::make_unique<ValueShield>(shield); }, skill, nullptr},
                {"weapon <- weapon", [this] { return std::make_unique<ValueMeleeWeapon>(weapon); }, weapon, weapon},
                {"weapon <- shield", [this] { return std::make_unique<ValueMeleeWeapon>(weapon); }, shield, nullptr},
                {"weapon <- number", [this] { return std::make_unique<ValueMeleeWeapon>(weapon); }, 3.0, nullptr},
            };
            for (const Case& c : cases)
            {
                // Each value starts holding an asset of its class: a wrong class replaces it with none.
                std::unique_ptr<TValue> value = c.Make();
                value->Set(c.Given);
                // Compares pointers, so the very object given has to come back. None is turned
                // into a null pointer first, which lets accepted and refused rows share one check.
                EXPECT_EQ(value->Get().IsNone() ? nullptr : value->Get().AsAsset(), c.Kept) << c.Name;

                // The create function registered for the type decides alike.
                std::unique_ptr<TValue> created = ValueTypes::Create(value->TypeID(), c.Given);
                // Refused content still gives an object: creating a skill value from "Slash1"
                // returns an empty value, not a null pointer.
                ASSERT_NE(created, nullptr) << c.Name;
                EXPECT_EQ(created->Get().IsNone() ? nullptr : created->Get().AsAsset(), c.Kept) << c.Name;
            }
        }

        TEST_F(MeleeValueTest, HooksAnswerTypeTextAndSharedCopies)
        {
            struct Case
            {
                std::unique_ptr<TValue> Empty;
                std::unique_ptr<TValue> Full;
                const char* TypeId;
                std::type_index Held;
                const char* Name;
            };
            Case cases[] = {
                {std::make_unique<ValueSkill>(), std::make_unique<ValueSkill>(skill), "skill", typeid(Skill), "Slash1"},
                {std::make_unique<ValueShield>(), std::make_unique<ValueShield>(shield), "shield", typeid(Shield),
                 "Buckler"},
                {std::make_unique<ValueMeleeWeapon>(), std::make_unique<ValueMeleeWeapon>(weapon), "melee-weapon",
                 typeid(MeleeWeapon), "Sword"},
            };
            for (const Case& c : cases)
            {
                EXPECT_EQ(c.Empty->String(), "(none)") << c.TypeId;
                // The text is the asset's name, which here equals the stem of the file it was
                // loaded from, such as Sword for Sword.json.
                EXPECT_EQ(c.Full->String(), c.Name) << c.TypeId;
                EXPECT_EQ(c.Full->TypeID(), Engine::IdString(c.TypeId));
                // Read back as text as well, because the id must keep its spelling and not only
                // compare equal.
                EXPECT_EQ(c.Full->TypeID().String(), c.TypeId);
                EXPECT_EQ(c.Full->ValueType(), c.Held) << c.TypeId;
                EXPECT_FALSE(c.Full->CanSave()) << c.TypeId;
                EXPECT_TRUE(c.Empty->Get().IsNone()) << c.TypeId;

                std::unique_ptr<TValue> copy = c.Full->Copy();
                // Both sides are polymorphic objects, so typeid gives their real classes, and a
                // copy made as some other value class would fail.
                EXPECT_EQ(typeid(*copy), typeid(*c.Full)) << c.TypeId;
                EXPECT_EQ(copy->Get().AsAsset(), c.Full->Get().AsAsset()) << c.TypeId << ": the copy shares the asset";
                // The copy is its own value: emptying it leaves the original holding the asset.
                copy->Set(DynamicValue());
                EXPECT_FALSE(c.Full->Get().IsNone()) << c.TypeId;
            }
        }

        TEST_F(MeleeValueTest, AssetClassesFindTheirTypeIdentifier)
        {
            EXPECT_EQ(ValueTypes::TypeIdOf<Skill>(), ValueSkill::TYPE_ID);
            // No value class is made for DerivedSkill here, so the lookup has to match it by its
            // base. For the weapon below, the class is taken from an object and not from a
            // template argument.
            EXPECT_EQ(ValueTypes::TypeIdOf<DerivedSkill>(), ValueSkill::TYPE_ID);
            EXPECT_EQ(ValueTypes::TypeIdOf<Shield>(), ValueShield::TYPE_ID);
            EXPECT_EQ(ValueTypes::TypeIdOf(*weapon), ValueMeleeWeapon::TYPE_ID);
            for (const char* id : {"skill", "shield", "melee-weapon"})
                EXPECT_TRUE(ValueTypes::Contains(Engine::IdString(id))) << id;
        }
    }
}
