/*
 * Checks melee weapons from two sides: built by hand on a scene character, and loaded from the
 * sample content on disk. The hand-built tests equip and unequip through the character's Combat(),
 * then read the effects from its States(), its equipped entry and the journal that the weapon's
 * note instructions write to. The storage tests compare one JSON value with another, so no
 * comparison of the objects themselves is needed. The content tests read files below
 * VELTRANE_SOURCE_DIR, so a changed asset can break them as well as changed code.
 */
#include "Tests/Melee/Skill/MeleeFixture.h"

#include "Melee/Runtime/Classes/Munition/MeleeMunition.h"
#include "Melee/Runtime/Classes/Utilities/ComboSelector.h"
#include "Melee/Runtime/DataAssets/MeleeReaction.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Shield.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Characters/AnimationAssets.h"

#include "Engine/Serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        class MeleeWeaponTest : public MeleeTest
        {
        protected:
            void SetUp() override
            {
                hero = &MakeCharacter("Hero");
                weapon = std::make_shared<MeleeWeapon>();
                weapon->SetId("sword");
                // Both instructions hold the address of the same journal, so one list shows which
                // of them ran and in what order. A test that equips more than once has to clear it
                // in between.
                weapon->MutableOnEquip().Add(std::make_unique<NoteInstruction>(&journal, "equip"));
                weapon->MutableOnUnequip().Add(std::make_unique<NoteInstruction>(&journal, "unequip"));
            }

            // Built from one object, yet the notes read equip(Hero,Hero): the hero stands in both
            // places.
            Common::Args Own() const { return Common::Args(&hero->GetGameObject()); }

            Characters::Character* hero = nullptr;
            std::shared_ptr<MeleeWeapon> weapon;
        };

        TEST_F(MeleeWeaponTest, EquippingHoldsTheWeaponsStateOnItsTruncatedLayerUntilUnequipped)
        {
            struct Case
            {
                double layer;
                int32_t used;
            };
            // The decimal layer is cut toward zero, and the last two cases tell that from the
            // alternatives: 5.9 gives 5 where rounding would give 6, and -2.5 gives -2 where a
            // floor would give -3.
            for (const Case& c : {Case{5.0, 5}, Case{5.9, 5}, Case{-2.5, -2}})
            {
                // One hero and one weapon serve all three cases, so each starts with an empty
                // journal and must leave its layer free again at the end.
                journal.clear();
                weapon->SetState(Characters::StateReference(std::make_shared<Characters::AnimationState>("SwordIdle")));
                weapon->SetLayer(Common::PropertyGetDecimal(c.layer));
                Engine::Task equip = hero->Combat().Equip(weapon, nullptr, Own());
                EXPECT_TRUE(equip.IsCompletedSuccessfully());
                const Characters::LayerState* state = hero->States().GetState(c.used);
                // An ASSERT, because the lines after it read through the pointer. It leaves the
                // whole test, so the remaining layers are then not tried.
                ASSERT_NE(state, nullptr) << c.layer;
                EXPECT_EQ(state->Name, "SwordIdle");
                EXPECT_EQ(state->Settings.TransitionIn, MeleeWeapon::TRANSITION);
                EXPECT_EQ(state->Settings.TransitionOut, 0.0f);
                EXPECT_EQ(state->Settings.Speed, 1.0f);

                Engine::Task unequip = hero->Combat().Unequip(weapon, Own());
                EXPECT_TRUE(unequip.IsCompletedSuccessfully());
                // A completed unequip task does not mean that the layer is already empty, so the
                // scene is stepped before the layer is looked up.
                Step(17);
                EXPECT_EQ(hero->States().GetState(c.used), nullptr) << c.layer;
                EXPECT_EQ(journal, (std::vector<std::string>{"equip(Hero,Hero)", "unequip(Hero,Hero)"}));
            }
        }

        TEST_F(MeleeWeaponTest, AnInvalidStateSetsNothingButTheInstructionsStillRun)
        {
            // SetUp gives the weapon no state, so its reference is still the invalid default.
            // Layer 5 is the one to look at because a new weapon's layer is 5, as the storage test
            // below shows.
            Engine::Task equip = hero->Combat().Equip(weapon, nullptr, Own());
            EXPECT_TRUE(equip.IsCompletedSuccessfully());
            EXPECT_EQ(hero->States().GetState(5), nullptr);
            EXPECT_TRUE(hero->States().IsAvailable(5));
            hero->Combat().Unequip(weapon, Own());
            EXPECT_EQ(journal, (std::vector<std::string>{"equip(Hero,Hero)", "unequip(Hero,Hero)"}));
        }

        TEST_F(MeleeWeaponTest, TheWeaponBringsItsShieldAnEmptyMunitionAndItsCombos)
        {
            auto shield = std::make_shared<Shield>();
            weapon->SetShield(shield);
            // Equipping the weapon is enough to make its shield the character's current one; the
            // test hands nothing else to Combat().
            hero->Combat().Equip(weapon, nullptr, Own());
            EXPECT_EQ(hero->Combat().GetShield(), shield);
            const Characters::EquippedWeapon* entry = hero->Combat().GetEquipped(weapon.get());
            ASSERT_NE(entry, nullptr);
            ASSERT_NE(dynamic_cast<MeleeMunition*>(entry->Munition.get()), nullptr);
            EXPECT_EQ(entry->Munition->ToString(), "");
            // Cloned through the base pointer, so the cast shows that the copy keeps its concrete
            // type.
            EXPECT_NE(dynamic_cast<MeleeMunition*>(entry->Munition->Clone().get()), nullptr);
            EXPECT_EQ(weapon->EditorIcon().Name, "IconMeleeSword");
            EXPECT_EQ(weapon->EditorIcon().ThemeKind, Common::ThemeColor::Yellow);
            // The default selector reads a Combos asset, and there is none.
            EXPECT_EQ(weapon->Combo(), nullptr);
            // With the source switched to Embedded the selector answers the tree it holds itself.
            // Both sides are pointers, so this checks for the same tree and not for an equal one.
            weapon->MutableCombos().SetFrom(CombosFrom::Embedded);
            EXPECT_EQ(weapon->Combo(), weapon->MutableCombos().MutableEmbedded());
        }

        TEST_F(MeleeWeaponTest, StoresTheBaseFieldsThenItsOwnAndReadsBackWhatWasStored)
        {
            auto asset = std::make_unique<MeleeWeapon>();
            const nlohmann::json stored = Store(asset);
            EXPECT_EQ(stored["$type"], "MeleeWeapon");
            // Looks for the keys alone, since a field may be present and hold null, as m_Shield
            // does just below.
            for (const char* field : {"m_Id", "m_Title", "m_HitReaction", "m_ParriedReaction", "m_OnEquip", "m_Shield",
                                      "m_State", "m_Layer", "m_Combos"})
                EXPECT_TRUE(stored.contains(field)) << field;
            EXPECT_TRUE(stored["m_Shield"].is_null());
            EXPECT_EQ(stored["m_Layer"]["m_Property"]["m_Value"], 5.0);
            EXPECT_EQ(stored["m_State"]["m_StateType"]["$type"], "StateTypeAsset");
            EXPECT_EQ(stored["m_Combos"]["m_CombosFrom"], "Asset");

            // Both values are moved away from their defaults, 5.0 and "Asset". A reader that
            // skipped either field would otherwise still produce the right weapon.
            nlohmann::json changed = stored;
            changed["m_Layer"]["m_Property"]["m_Value"] = 3.0;
            changed["m_Combos"]["m_CombosFrom"] = "Embedded";
            std::unique_ptr<MeleeWeapon> read = Load<MeleeWeapon>(changed);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->GetLayer(Common::Args()), 3);
            EXPECT_NE(read->Combo(), nullptr);
            // Compares the whole document, so a field lost or altered on the way through the
            // object shows up even if no line above names it.
            EXPECT_EQ(Store(read), changed);

            auto reaction = std::make_unique<MeleeReaction>();
            const nlohmann::json storedReaction = Store(reaction);
            EXPECT_EQ(storedReaction["$type"], "MeleeReaction");
            std::unique_ptr<MeleeReaction> readReaction = Load<MeleeReaction>(storedReaction);
            ASSERT_NE(readReaction, nullptr);
            EXPECT_EQ(Store(readReaction), storedReaction);
        }

        // The sample content: a sword whose shared combo tree holds a three-hit combo and a charge branch, its
        // buckler, the four skills and their reactions.
        class SwordContentTest : public MeleeTest
        {
        protected:
            // googletest builds a new fixture for each test, so each one starts with its own
            // database.
            Engine::AssetDatabase assets{std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content"};
        };

        TEST_F(SwordContentTest, EveryMeleeAssetLoadsAndStoresAgainAsItWasRead)
        {
            const std::filesystem::path root = std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content";
            Engine::ArchiveContext context(&assets);
            size_t count = 0;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Melee"))
            {
                if (entry.path().extension() != ".json") continue;
                // Asset paths are relative to Content and use forward slashes; generic_string()
                // gives that form on every platform.
                const std::string path = std::filesystem::relative(entry.path(), root).generic_string();
                SCOPED_TRACE(path);
                ASSERT_NO_THROW(assets.LoadAsset(path));

                std::ifstream file(entry.path());
                const nlohmann::json raw = nlohmann::json::parse(file);
                std::unique_ptr<Engine::Asset> first;
                // The file is parsed and read here directly, apart from the database load above,
                // so the test holds the object it writes back.
                Engine::FromJson(raw, first, path, &context);
                const nlohmann::json stored = Engine::ToJson(first, &context);
                std::unique_ptr<Engine::Asset> second;
                Engine::FromJson(stored, second, path, &context);
                // Compares the second write with the first and not with the raw file, so a file
                // may leave fields out and still pass. What must hold is that writing, reading and
                // writing again changes nothing.
                EXPECT_EQ(Engine::ToJson(second, &context), stored);
                ++count;
            }
            // Without a lower bound the test would pass on an empty folder, as the loop would
            // check nothing. Being a minimum, it leaves room for new assets.
            EXPECT_GE(count, 20u);
        }

        TEST_F(SwordContentTest, TheSwordCarriesItsBucklerStateAndCombo)
        {
            const auto sword = assets.Load<MeleeWeapon>("Melee/Weapons/Sword.json");
            ASSERT_NE(sword->MeleeShield(), nullptr);
            EXPECT_EQ(sword->MeleeShield()->GetAngle(Common::Args()), 150.0f);
            // Equality of pointers: loading the reaction by its path must give the very object
            // that the sword refers to.
            EXPECT_EQ(sword->ParriedReaction(), assets.Load<MeleeReaction>("Melee/Reactions/Stagger.json"));
            const ComboTree* tree = sword->Combo();
            ASSERT_NE(tree, nullptr);
            EXPECT_EQ(tree->Roots(), std::vector<int32_t>{1});
            EXPECT_EQ(tree->Children(2), (std::vector<int32_t>{3, 4}));
            const auto heavy = assets.Load<Skill>("Melee/Skills/HeavySlash.json");
            EXPECT_EQ(tree->Get(4)->Skill(), heavy);
            // 1.4 s of clip split (0.4, 0.2, 0.4) at speeds (1, 1, 0.75).
            const AttackDuration d = heavy->GetDuration(heavy->GetSpeed(Common::Args()), Common::Args());
            EXPECT_NEAR(d.Anticipation(), 0.56f, 1e-6f);
            EXPECT_NEAR(d.Strike(), 0.28f, 1e-6f);
            // Each phase lasts its share of the clip divided by its speed. The slower recovery
            // takes 0.56 / 0.75, about 0.747 s, so the whole attack lasts about 1.587 s and not
            // the clip's 1.4 s.
            EXPECT_NEAR(d.Recovery(), 0.56f / 0.75f, 1e-6f);
        }
    }
}
