/*
 * Exercises the combat component's table of stances, its per-frame update and its primary target
 * on a character made by the shared fixture. Stances are created on first request, follow the
 * character's enabled state and are updated after the defence is recomputed and before the
 * invincibility window closes. Fakes and event handlers write into the fixture's journal, which is
 * attached after setup where the setup's own calls should stay out.
 */
#include "Tests/Framework/Characters/CharacterFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltrane::Runtime::Characters::Testing
{
    namespace
    {
        class StanceTableTest : public CharacterFixture
        {
        };

        // Another class that claims the identifier of StanceA.
        struct Impostor : TStance
        {
            static inline const Engine::IdString ID{"A"};
            Engine::IdString Id() const override { return ID; }
        };

        TEST_F(StanceTableTest, RequestingMakesOneStancePerKindAndEnablesItWithTheCharacter)
        {
            Character& hero = MakeCharacter();
            StanceA& first = hero.Combat().RequestStance<StanceA>();
            StanceA& second = hero.Combat().RequestStance<StanceA>();
            EXPECT_EQ(&first, &second);
            EXPECT_EQ(hero.Combat().StanceCount(), 1u);
            EXPECT_TRUE(first.IsEnabled());
            EXPECT_EQ(first.GetCharacter(), &hero);
            EXPECT_EQ(hero.Combat().GetStance<StanceB>(), nullptr) << "looking up never makes a stance";

            // Attached after the stance was enabled, so the first entry is the disable below.
            first.Journal = &journal;
            hero.SetEnabled(false);
            EXPECT_FALSE(first.IsEnabled());
            hero.SetEnabled(true);
            EXPECT_TRUE(first.IsEnabled());
            // Switching the whole object off and on reaches the stance just as switching the
            // component does.
            hero.GetGameObject().SetActive(false);
            hero.GetGameObject().SetActive(true);
            EXPECT_EQ(journal, (std::vector<std::string>{"A disable", "A enable", "A disable", "A enable"}));
            EXPECT_EQ(&hero.Combat().RequestStance<StanceA>(), &first) << "kept across enables";
        }

        TEST_F(StanceTableTest, AStanceRequestedWhileTheCharacterIsDisabledIsEnabledWithIt)
        {
            Character& hero = MakeCharacter();
            // The stance gets its character at once, but its enabling waits for the character.
            hero.SetEnabled(false);
            StanceA& stance = hero.Combat().RequestStance<StanceA>();
            EXPECT_EQ(stance.GetCharacter(), &hero);
            EXPECT_FALSE(stance.IsEnabled());
            hero.SetEnabled(true);
            EXPECT_TRUE(stance.IsEnabled());
        }

        TEST_F(StanceTableTest, AnotherClassUnderTheSameIdentifierIsRefused)
        {
            Character& hero = MakeCharacter();
            hero.Combat().RequestStance<StanceA>();
            // The table holds a StanceA under "A". Handing that object out as an Impostor would be
            // a wrong cast, so the request throws and the lookup gives null.
            EXPECT_THROW(hero.Combat().RequestStance<Impostor>(), Engine::InvalidOperation);
            EXPECT_EQ(hero.Combat().GetStance<Impostor>(), nullptr);
        }

        class CombatUpdateTest : public CharacterFixture
        {
        };

        TEST_F(CombatUpdateTest, RecomputesDefenceThenUpdatesEveryStanceThenInvincibility)
        {
            Character& hero = MakeCharacter();
            auto shield = std::make_shared<FakeShield>();
            auto weapon = std::make_shared<TestWeapon>("sword");
            weapon->Shield = shield;
            hero.Combat().Equip(weapon, nullptr, Common::Args(&hero.GetGameObject()));

            StanceA& a = hero.Combat().RequestStance<StanceA>();
            StanceB& b = hero.Combat().RequestStance<StanceB>();
            // A disabled stance is updated too: none is skipped.
            b.OnDisable(hero);
            // Attached after the direct disable above, so that call leaves no entry.
            a.Journal = &journal;
            b.Journal = &journal;
            // Stances see the window of the frame in which it runs out still open: it closes after them.
            hero.Invincibility().Set(FRAME);
            a.OnUpdated = [&] { journal.push_back(hero.Invincibility().IsInvincible() ? "open" : "closed"); };
            b.OnUpdated = [&] { journal.push_back(hero.Invincibility().IsInvincible() ? "open" : "closed"); };
            shield->Journal = &journal;
            shield->NoteDefense = true;

            // One step asks the shield for its defence, updates A and B in the order they were
            // requested, and then lets the window of one frame run out.
            Step();
            EXPECT_EQ(journal, (std::vector<std::string>{"defense", "A update", "open", "B update", "open"}));
            EXPECT_FALSE(hero.Invincibility().IsInvincible());
        }

        TEST_F(CombatUpdateTest, AStanceRequestedDuringAnUpdateIsUpdatedInTheSameFrame)
        {
            Character& hero = MakeCharacter();
            StanceA& a = hero.Combat().RequestStance<StanceA>();
            a.Journal = &journal;
            // The table grows while it is being updated, and the same pass must reach the
            // newcomer. The check keeps the request to a single time. The journal is attached
            // before B's turn comes, so B's first update is recorded.
            a.OnUpdated = [&] {
                if (!hero.Combat().GetStance<StanceB>()) hero.Combat().RequestStance<StanceB>().Journal = &journal;
            };
            Step();
            EXPECT_EQ(journal, (std::vector<std::string>{"A update", "B update"}));
        }

        TEST_F(CombatUpdateTest, InvincibilityLastsItsDurationOnTheCharactersClock)
        {
            Character& hero = MakeCharacter();
            // After 3 of the 4 frames the window is open; on the fourth the elapsed time equals
            // the duration and it is closed, so the end is not part of it.
            hero.Invincibility().Set(4 * FRAME);
            EXPECT_TRUE(hero.Invincibility().IsInvincible());
            Step(3);
            EXPECT_TRUE(hero.Invincibility().IsInvincible());
            Step();
            EXPECT_FALSE(hero.Invincibility().IsInvincible());
        }
    }
}

namespace Veltrane::Runtime::Characters::Testing
{
    namespace
    {
        class TargetsTest : public CharacterFixture
        {
        };

        TEST_F(TargetsTest, ThePrimaryTargetRaisesItsChangeOnlyWhenItChanges)
        {
            Character& hero = MakeCharacter();
            Engine::GameObject& foe = scene.CreateGameObject("Foe");
            hero.Combat().Targets().EventChangeTarget.Subscribe(
                [this](Engine::GameObject* target) { journal.push_back(target ? target->Name() : "(none)"); });

            EXPECT_EQ(hero.Combat().Targets().Primary(), nullptr);
            hero.Combat().Targets().SetPrimary(&foe);
            // The same target again raises no event, so four calls leave three entries.
            hero.Combat().Targets().SetPrimary(&foe);
            hero.Combat().Targets().SetPrimary(nullptr);
            hero.Combat().Targets().SetPrimary(&foe);
            EXPECT_EQ(journal, (std::vector<std::string>{"Foe", "(none)", "Foe"}));

            // Foe is the primary target at this point, so the null below comes from its
            // destruction and not from the earlier SetPrimary(nullptr).
            Engine::Object::Destroy(&foe);
            Step();
            EXPECT_EQ(hero.Combat().Targets().Primary(), nullptr) << "a destroyed target reads as none";
        }
    }
}
