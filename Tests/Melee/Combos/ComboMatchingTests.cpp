/*
 * Presses keys on a stance whose character carries weapons with combo trees, and checks which item
 * is matched. A test fills a ComboTree, moves it into a weapon and equips that; a press waits in a
 * queue until a Step lets the stance read it. From idle the roots are open, and from a current
 * item the any-time roots and that item's children. A follow-up tap also needs the playing skill
 * to be in cancellable recovery, which the tests set by hand. An identifier of -1 means that
 * nothing matched.
 */
#include "Tests/Melee/Stance/StanceFixture.h"

#include "Framework/Combat/Weapon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    namespace
    {
        // A weapon of the framework that is not a melee weapon.
        class PlainWeapon : public Characters::TWeapon
        {
        public:
            PlainWeapon() { SetId(Engine::IdString("plain")); }
        };

        class ComboMatchingTest : public StanceFixture
        {
        protected:
            void SetUp() override
            {
                hero = &MakeCharacter();
                stance = &MakeStance(*hero);
            }

            // The press is only queued by the first call; the frame after it is what makes the
            // stance read and match it.
            void Execute(MeleeKey key)
            {
                stance->InputExecute(key);
                Step();
            }
            void Charge(MeleeKey key)
            {
                stance->InputCharge(key);
                Step();
            }
            // The skill being played reaches the part of its recovery that may be cancelled.
            void Recover()
            {
                // Both fields are written directly, so no skill has to be stepped through its
                // phases. A press made earlier stays queued until this state is reached.
                stance->Skill().CurrentPhase = MeleePhase::Recovery;
                stance->Skill().Cancellable = true;
            }
            bool IsIdle() const { return stance->Attacks().IsCurrent(&stance->Attacks().StateNone()); }
            bool IsPlaying() const { return stance->Attacks().IsCurrent(&stance->Attacks().StateSkill()); }

            Characters::Character* hero = nullptr;
            TestStance* stance = nullptr;
        };

        TEST_F(ComboMatchingTest, TheTreeIsWalkedFromTheRootsAndThroughAnyTimeRoots)
        {
            // Root 1 (A, tap, in order), root 2 (B, tap, any time), item 3 (A, tap) after 1.
            ComboTree tree;
            // Identifiers count up from 1 in the order of adding, and the last argument is the
            // parent. They are asserted because the case table names them as plain numbers.
            ASSERT_EQ(tree.Add(Item(MeleeKey::A, MeleeMode::Tap, MakeSkill())), 1);
            ASSERT_EQ(tree.Add(Item(MeleeKey::B, MeleeMode::Tap, MakeSkill(), MeleeExecute::AnyTime)), 2);
            ASSERT_EQ(tree.Add(Item(MeleeKey::A, MeleeMode::Tap, MakeSkill()), 1), 3);
            Equip(*hero, MakeWeapon(std::move(tree)));

            struct Case
            {
                const char* Name;
                std::vector<MeleeKey> Presses;
                int32_t ComboId;
            };
            // A second A goes from item 1 to its only child, 3. B is no child of 1 and comes in
            // through the any-time root 2. Items 2 and 3 have no children, and root 1 is in order
            // and so open from idle alone, so a further A matches nothing and the identifier falls
            // to -1.
            const std::vector<Case> cases = {
                {"A from idle", {MeleeKey::A}, 1},
                {"B from idle", {MeleeKey::B}, 2},
                {"A after 1", {MeleeKey::A, MeleeKey::A}, 3},
                {"B after 1 interrupts", {MeleeKey::A, MeleeKey::B}, 2},
                {"A after 2 matches nothing", {MeleeKey::B, MeleeKey::A}, -1},
                {"A after 3 matches nothing", {MeleeKey::A, MeleeKey::A, MeleeKey::A}, -1},
            };
            for (const Case& c : cases)
            {
                // The cases share one stance. Without this the first press would continue the
                // previous case's combo instead of starting from idle.
                stance->ForceCancel();
                for (size_t i = 0; i < c.Presses.size(); ++i)
                {
                    if (i > 0) Recover();
                    Execute(c.Presses[i]);
                }
                EXPECT_EQ(stance->Attacks().ComboId(), c.ComboId) << c.Name;
                EXPECT_EQ(IsPlaying(), c.ComboId != -1) << c.Name << ": an execute press that matches nothing ends the skill";
            }
        }

        TEST_F(ComboMatchingTest, AnyTimeRootsAreTriedBeforeTheCandidatesForTapsAndCharges)
        {
            // Root 1 (in order), root 2 (any time) and item 3 after 1, all of one key and mode.
            for (MeleeMode mode : {MeleeMode::Tap, MeleeMode::Charge})
            {
                Characters::Character& character = MakeCharacter(mode == MeleeMode::Tap ? "Tapper" : "Charger");
                TestStance& own = MakeStance(character);
                ComboTree tree;
                const int32_t first = tree.Add(Item(MeleeKey::A, mode, MakeSkill()));
                const int32_t anyTime = tree.Add(Item(MeleeKey::A, mode, MakeSkill(), MeleeExecute::AnyTime));
                tree.Add(Item(MeleeKey::A, mode, MakeSkill()), first);
                Equip(character, MakeWeapon(std::move(tree)));

                auto press = [&] {
                    if (mode == MeleeMode::Tap)
                        own.InputExecute(MeleeKey::A);
                    else
                        own.InputCharge(MeleeKey::A);
                    Step();
                };
                // A tap shows in the combo identifier once its skill plays; a charge press shows
                // in the charge identifier before any release.
                auto current = [&] { return mode == MeleeMode::Tap ? own.Attacks().ComboId() : own.Attacks().ChargeId(); };
                press();
                EXPECT_EQ(current(), first) << "from idle, the roots in their order";
                // A second tap is read only in cancellable recovery, while a second charge press
                // is read without it.
                if (mode == MeleeMode::Tap)
                {
                    own.Skill().CurrentPhase = MeleePhase::Recovery;
                    own.Skill().Cancellable = true;
                }
                // Root 1 is in order and no longer open. Root 2 and the child 3 both fit this
                // press, so the result shows which of them is tried first.
                press();
                EXPECT_EQ(current(), anyTime) << "the any-time root before the children of 1";
            }
        }

        TEST_F(ComboMatchingTest, AnAnyTimeRootDoesNotInterruptItselfButItsChildrenFollowIt)
        {
            ComboTree tree;
            const int32_t root = tree.Add(Item(MeleeKey::B, MeleeMode::Tap, MakeSkill(), MeleeExecute::AnyTime));
            const int32_t child = tree.Add(Item(MeleeKey::B, MeleeMode::Tap, MakeSkill()), root);
            Equip(*hero, MakeWeapon(std::move(tree)));

            Execute(MeleeKey::B);
            EXPECT_EQ(stance->Attacks().ComboId(), root);
            Recover();
            // The root is not offered while it is itself the current item, so the same key reaches
            // its child instead of starting the root over.
            Execute(MeleeKey::B);
            EXPECT_EQ(stance->Attacks().ComboId(), child);
            Recover();
            Execute(MeleeKey::B);
            EXPECT_EQ(stance->Attacks().ComboId(), root) << "from its child, the root interrupts again";
        }

        TEST_F(ComboMatchingTest, ADelayRuleNeedsTheLastTwoExecutePressesThatFarApart)
        {
            // Both gaps are exact in binary, 12/64 and 16/64, which keeps rounding away from the
            // limit. A gap equal to the rule's 0.25 counts as long enough.
            for (float gap : {0.1875f, 0.25f})
            {
                Characters::Character& character = MakeCharacter("Gap");
                TestStance& own = MakeStance(character);
                ComboTree tree;
                const int32_t root = tree.Add(Item(MeleeKey::A, MeleeMode::Tap, MakeSkill()));
                ComboItem delayed = Item(MeleeKey::A, MeleeMode::Tap, MakeSkill());
                delayed.SetHasDelay(OptionalValue<float>(true, 0.25f));
                const int32_t child = tree.Add(std::move(delayed), root);
                Equip(character, MakeWeapon(std::move(tree)));

                Step();
                // Read in the same frame as the first press, so first + gap is the time at which
                // the second one falls.
                const float first = Engine::Time::GameTime();
                own.InputExecute(MeleeKey::A);
                Step();
                ASSERT_EQ(own.Attacks().ComboId(), root);
                StepTo(first + gap);
                own.InputExecute(MeleeKey::A);
                // Set here by hand because Recover() works on the fixture's stance, not on this
                // local one.
                own.Skill().CurrentPhase = MeleePhase::Recovery;
                own.Skill().Cancellable = true;
                Step();
                EXPECT_EQ(own.Attacks().ComboId(), gap >= 0.25f ? child : -1) << "presses " << gap << " s apart";
            }
        }

        TEST_F(ComboMatchingTest, AChargeReleaseNeedsItsTimeoutSinceTheChargePressWasConsumed)
        {
            struct Case
            {
                float HeldFor;
                bool Released;
            };
            // The charged item has the default timeout of 1 second. A hold of 0.625 falls short
            // and ends in the tap item, while exactly 1.0 is enough.
            for (const Case& c : {Case{0.625f, false}, Case{1.0f, true}})
            {
                Characters::Character& character = MakeCharacter("Holder");
                TestStance& own = MakeStance(character);
                std::shared_ptr<Skill> heavy = MakeSkill(), light = MakeSkill();
                ComboTree tree;
                tree.Add(Item(MeleeKey::A, MeleeMode::Charge, heavy));
                tree.Add(Item(MeleeKey::A, MeleeMode::Tap, light));
                Equip(character, MakeWeapon(std::move(tree)));

                own.InputCharge(MeleeKey::A);
                Step();
                ASSERT_EQ(own.CurrentPhase(), MeleePhase::Charge);
                const float consumed = own.Input().ChargeControl().ConsumeTime();
                // Stops one frame early, because the release is read in the Step that follows it,
                // at consumed + HeldFor.
                StepTo(consumed + c.HeldFor - FRAME);
                own.InputExecute(MeleeKey::A);
                Step();
                ASSERT_EQ(own.CurrentPhase(), MeleePhase::Anticipation) << "held " << c.HeldFor;
                EXPECT_EQ(own.Attacks().ComboSkill(), c.Released ? heavy : light) << "held " << c.HeldFor;
            }
        }

        TEST_F(ComboMatchingTest, AReleaseInRecoveryCountsFromTheChargePressNotFromTheExecutePress)
        {
            std::shared_ptr<Skill> heavy = MakeSkill();
            ComboTree tree;
            const int32_t charged = tree.Add(Item(MeleeKey::A, MeleeMode::Charge, heavy));
            Equip(*hero, MakeWeapon(std::move(tree)));

            Charge(MeleeKey::A);
            const float consumed = stance->Input().ChargeControl().ConsumeTime();
            // The same lead of one frame: this release is read at consumed + 1.0, which just meets
            // the timeout.
            StepTo(consumed + 1.0f - FRAME);
            Execute(MeleeKey::A);
            ASSERT_EQ(stance->Attacks().ComboId(), charged);
            ASSERT_EQ(stance->Skill().Enters, 1);

            // Pressed half a second before recovery lets it be read: within the buffer window, but
            // short of the timeout when counted from the press.
            StepTo(consumed + 1.5f);
            stance->InputExecute(MeleeKey::A);
            // The press made at 1.5 is read at 2.0. Counted from that press only 0.5 has passed,
            // below the timeout of 1; counted from the charge press it is 2.0, so the charged item
            // matches again without a new charge.
            StepTo(consumed + 2.0f - FRAME);
            Recover();
            Step();
            // The combo identifier is the same before and after, so only the count of enters
            // proves a second play.
            EXPECT_EQ(stance->Skill().Enters, 2) << "the charged skill plays again";
            EXPECT_EQ(stance->Attacks().ComboId(), charged);
        }

        TEST_F(ComboMatchingTest, TheFirstMeleeWeaponInEquippedOrderWithAPlayableMatchWins)
        {
            std::shared_ptr<Skill> second = MakeSkill(), third = MakeSkill();
            ComboTree withoutSkill;
            // Key and mode fit, but there is no skill to play, so the search has to go on to the
            // next weapon.
            withoutSkill.Add(Item(MeleeKey::A, MeleeMode::Tap, nullptr));
            ComboTree playable;
            playable.Add(Item(MeleeKey::A, MeleeMode::Tap, second));
            ComboTree later;
            later.Add(Item(MeleeKey::A, MeleeMode::Tap, third));

            // The order of these calls is the order of the search. A weapon that is not a melee
            // weapon has to be passed over without ending it.
            Equip(*hero, std::make_shared<PlainWeapon>());
            Equip(*hero, MakeWeapon(std::move(withoutSkill), "skill-less"));
            std::shared_ptr<MeleeWeapon> winner = MakeWeapon(std::move(playable), "winner");
            Equip(*hero, winner);
            Equip(*hero, MakeWeapon(std::move(later), "later"));
            // With all four equipped at once, the first two were passed over and not merely
            // missing.
            ASSERT_EQ(hero->Combat().Weapons().size(), 4u);

            Execute(MeleeKey::A);
            EXPECT_EQ(stance->Attacks().ComboSkill(), second);
            EXPECT_EQ(stance->Attacks().Weapon(), winner);
            // The pointers are equal, so the stance works on the weapon's own tree and not on a
            // copy.
            EXPECT_EQ(stance->Attacks().Combos().get(), winner->Combo()) << "its tree becomes the machine's";
        }

        TEST_F(ComboMatchingTest, AnItemWithoutASkillOrDisabledNeverMatches)
        {
            // Three items that fit a press by key and mode and still must not match: a tap and a
            // charge without a skill, and a disabled tap that does have one.
            ComboTree tree;
            tree.Add(Item(MeleeKey::A, MeleeMode::Tap, nullptr));
            tree.Add(Item(MeleeKey::B, MeleeMode::Charge, nullptr));
            ComboItem disabled = Item(MeleeKey::C, MeleeMode::Tap, MakeSkill());
            disabled.SetDisabled(true);
            tree.Add(std::move(disabled));
            Equip(*hero, MakeWeapon(std::move(tree)));

            for (MeleeKey key : {MeleeKey::A, MeleeKey::C})
            {
                Execute(key);
                EXPECT_TRUE(IsIdle());
                // A press that matches nothing must leave the queue, or it could be matched in a
                // later frame.
                EXPECT_FALSE(stance->Input().HasExecuteInQueue()) << "consumed all the same";
            }
            Charge(MeleeKey::B);
            EXPECT_TRUE(IsIdle());
            EXPECT_FALSE(stance->Input().HasChargeInQueue());
        }

        TEST_F(ComboMatchingTest, IdentifiersAreLookedUpInEveryWeaponsTree)
        {
            // The sword: 1 (A), 2 (A) after 1, 3 (A) after 2. The dagger: 1 (C), 2 (D) after 1,
            // 3 (B, any time); it holds no item 4.
            ComboTree sword;
            // Each tree counts its own identifiers from 1, so the same number names different
            // items in the two weapons.
            const int32_t s1 = sword.Add(Item(MeleeKey::A, MeleeMode::Tap, MakeSkill()));
            const int32_t s2 = sword.Add(Item(MeleeKey::A, MeleeMode::Tap, MakeSkill()), s1);
            sword.Add(Item(MeleeKey::A, MeleeMode::Tap, MakeSkill()), s2);
            // A second root of the sword. It gets the identifier 4, which the dagger does not
            // hold.
            sword.Add(Item(MeleeKey::H, MeleeMode::Tap, MakeSkill()));
            ComboTree dagger;
            const int32_t d1 = dagger.Add(Item(MeleeKey::C, MeleeMode::Tap, MakeSkill()));
            dagger.Add(Item(MeleeKey::D, MeleeMode::Tap, MakeSkill()), d1);
            dagger.Add(Item(MeleeKey::B, MeleeMode::Tap, MakeSkill(), MeleeExecute::AnyTime));
            std::shared_ptr<MeleeWeapon> swordWeapon = MakeWeapon(std::move(sword), "sword");
            std::shared_ptr<MeleeWeapon> daggerWeapon = MakeWeapon(std::move(dagger), "dagger");
            Equip(*hero, swordWeapon);
            Equip(*hero, daggerWeapon);

            struct Case
            {
                const char* Name;
                std::vector<MeleeKey> Presses;
                const MeleeWeapon* Weapon;
                int32_t ComboId;
            };
            // The current identifier is looked up in each tree, whichever weapon it came from.
            // After the sword's 1, D is no child there, but the dagger's own item 1 has the child
            // 2 on D. For 4 the dagger has no item and so no children; its any-time root 3 still
            // answers B, while its root 1 on C is in order and stays closed.
            const std::vector<Case> cases = {
                {"after the sword's 1, D finds the dagger's 2", {MeleeKey::A, MeleeKey::D}, daggerWeapon.get(), 2},
                {"after the sword's 4, the dagger offers its any-time root", {MeleeKey::H, MeleeKey::B}, daggerWeapon.get(), 3},
                {"after the sword's 4, the dagger offers nothing else", {MeleeKey::H, MeleeKey::C}, nullptr, -1},
            };
            for (const Case& c : cases)
            {
                stance->ForceCancel();
                for (size_t i = 0; i < c.Presses.size(); ++i)
                {
                    if (i > 0) Recover();
                    Execute(c.Presses[i]);
                }
                EXPECT_EQ(stance->Attacks().Weapon().get(), c.Weapon) << c.Name;
                EXPECT_EQ(stance->Attacks().ComboId(), c.ComboId) << c.Name;
            }
        }

        TEST_F(ComboMatchingTest, ConditionsRunWithTheStanceContextOnlyForItemsThatCouldMatch)
        {
            Engine::GameObject& foe = scene.CreateGameObject("Foe");
            hero->Combat().Targets().SetPrimary(&foe);
            ComboTree tree;
            ComboItem guarded = Item(MeleeKey::A, MeleeMode::Tap, MakeSkill());
            auto condition = std::make_unique<CountingCondition>(false);
            // Taken before the move. The unique_ptr is handed on without moving the condition
            // itself, so this pointer can watch it inside the equipped tree.
            CountingCondition* watched = condition.get();
            guarded.MutableConditions().Add(std::move(condition));
            tree.Add(std::move(guarded));
            Equip(*hero, MakeWeapon(std::move(tree)));

            Execute(MeleeKey::B);
            // B already fails on the key, so the condition is not asked.
            EXPECT_EQ(watched->Runs, 0);
            Execute(MeleeKey::A);
            EXPECT_EQ(watched->Runs, 1);
            EXPECT_EQ(watched->LastSelf, &hero->GetGameObject());
            EXPECT_EQ(watched->LastTarget, &foe);
            EXPECT_TRUE(IsIdle()) << "a failing condition is no match";
            // Nothing but the answer changes, so the next A shows that the condition alone had
            // held the item back.
            watched->Answer = true;
            Execute(MeleeKey::A);
            EXPECT_TRUE(IsPlaying());
        }
    }
}
