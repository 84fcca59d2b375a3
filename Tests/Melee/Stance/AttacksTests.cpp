/*
 * Checks the attack state machine of a stance: what each transition leaves in its memory, when a
 * state ends by itself or is cancelled, and what leaving it stops or frees. The machine's To
 * calls, PlaySkill and PlayReaction change state at once, while InputCharge and InputExecute only
 * buffer a press that the next Step consumes. The tests move the scene's clock with Step and
 * StepTo, so times can be compared exactly. A state copies the skills when it is entered, so the
 * memory has to be complete before the change.
 */
#include "Tests/Melee/Stance/StanceFixture.h"

#include "Framework/Characters/AnimationAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    namespace
    {
        // Keeps the order and the duplicates of the input, since callers compare the result with a
        // whole expected list. An empty prefix would keep every text.
        std::vector<std::string> WithPrefix(const std::vector<std::string>& texts, const std::string& prefix)
        {
            std::vector<std::string> found;
            for (const std::string& text : texts)
                if (text.rfind(prefix, 0) == 0) found.push_back(text);
            return found;
        }

        class AttacksTest : public StanceFixture
        {
        protected:
            void SetUp() override
            {
                hero = &MakeCharacter();
                foe = &scene.CreateGameObject("Foe");
                // The target is set before the stance is made, so the stance's first return to
                // idle already aims at the foe.
                hero->Combat().Targets().SetPrimary(foe);
                stance = &MakeStance(*hero);
            }

            Melee::Attacks& Machine() { return stance->Attacks(); }

            Characters::Character* hero = nullptr;
            Engine::GameObject* foe = nullptr;
            TestStance* stance = nullptr;
        };

        // Runs one machine through its transitions in a row without resetting it between them, so
        // each check also proves that nothing unwanted of the previous transition is left over.
        TEST_F(AttacksTest, EveryTransitionSetsTheMachinesMemoryBeforeChangingState)
        {
            // Root 1 (tap A), root 2 (charge A), item 3 (tap A) after 1.
            std::shared_ptr<Skill> one = MakeSkill(), two = MakeSkill(), three = MakeSkill(), direct = MakeSkill();
            // Ids are handed out from 1 in the order of the adds, so the charge item is 2 and the
            // follow-up is 3; the second argument of the last add names its parent item.
            ComboTree built;
            built.Add(Item(MeleeKey::A, MeleeMode::Tap, one));
            built.Add(Item(MeleeKey::A, MeleeMode::Charge, two));
            built.Add(Item(MeleeKey::A, MeleeMode::Tap, three), 1);
            std::shared_ptr<MeleeWeapon> weapon = MakeWeapon(std::move(built));
            // Shares ownership with the weapon but points at its combo tree, so holding the tree
            // keeps the whole weapon alive and the tree is not deleted on its own.
            std::shared_ptr<const ComboTree> tree(weapon, weapon->Combo());
            Engine::GameObject& attacker = scene.CreateGameObject("Attacker");
            Engine::GameObject& dummy = scene.CreateGameObject("Dummy");
            std::shared_ptr<Characters::Reaction> flinch = MakeReaction(1.0f, 1.0f, 0.25f);
            const Characters::HitReactionInput blow{{1.0f, 0.0f, 0.0f}, 3.0f};

            // An id of -1 stands for no combo item. The skills are listed apart from the ids
            // because the two can differ: a direct skill has no id, and an unknown id has no
            // skill.
            struct Expected
            {
                const char* Name;
                bool HasWeapon;
                bool HasCombos;
                int32_t ChargeId;
                int32_t ComboId;
                Engine::GameObject* Target;
                std::shared_ptr<Skill> ChargeSkill;
                std::shared_ptr<Skill> ComboSkill;
                const Characters::TState* State;
            };
            auto check = [&](const Expected& e) {
                EXPECT_EQ(Machine().Weapon() != nullptr, e.HasWeapon) << e.Name;
                EXPECT_EQ(Machine().Combos() != nullptr, e.HasCombos) << e.Name;
                EXPECT_EQ(Machine().ChargeId(), e.ChargeId) << e.Name;
                EXPECT_EQ(Machine().ComboId(), e.ComboId) << e.Name;
                EXPECT_EQ(stance->Args().Target(), e.Target) << e.Name;
                EXPECT_EQ(Machine().ChargeSkill(), e.ChargeSkill) << e.Name;
                EXPECT_EQ(Machine().ComboSkill(), e.ComboSkill) << e.Name;
                EXPECT_TRUE(Machine().IsCurrent(e.State)) << e.Name;
                // The entered state copied the skills as the transition left them.
                const TAttackState* state = Machine().CurrentAttackState();
                ASSERT_NE(state, nullptr) << e.Name;
                EXPECT_EQ(state->ChargeSkill(), e.ChargeSkill) << e.Name;
                EXPECT_EQ(state->ComboSkill(), e.ComboSkill) << e.Name;
            };

            // The match names the item the charge came from first and the charge item second: 1
            // yields skill one as the combo skill, 2 yields skill two as the charge skill.
            Machine().ToCharge(weapon, tree, ChargeMatch(1, 2));
            check({"charge", true, true, 2, 1, foe, two, one, &Machine().StateCharge()});
            Machine().ToSkill(weapon, tree, 3);
            check({"combo skill", true, true, -1, 3, foe, nullptr, three, &Machine().StateSkill()});
            // Id 42 is kept although the tree has no such item; only the lookup of its skill comes
            // back null, and the skill state is entered all the same.
            Machine().ToSkill(weapon, tree, 42);
            check({"combo skill of an item the tree lacks", true, true, -1, 42, foe, nullptr, nullptr, &Machine().StateSkill()});
            Machine().ToSkill(nullptr, direct, &dummy);
            check({"direct skill at a target", false, false, -1, -1, &dummy, nullptr, direct, &Machine().StateSkill()});
            // The null target falls back to the primary target. The dummy of the call before is
            // not kept.
            Machine().ToSkill(weapon, direct, nullptr);
            check({"direct skill at the primary target", true, false, -1, -1, foe, nullptr, direct, &Machine().StateSkill()});
            Machine().ToReact(&attacker, flinch, blow);
            check({"reaction", false, false, -1, -1, &attacker, nullptr, nullptr, &Machine().StateReaction()});
            EXPECT_EQ(Machine().ReactionAsset(), flinch);
            EXPECT_EQ(Machine().ReactionInput().Power, 3.0f);
            Machine().ToNone();
            check({"idle", false, false, -1, -1, foe, nullptr, nullptr, &Machine().StateNone()});
            EXPECT_EQ(Machine().ReactionAsset(), flinch) << "only ToReact changes the reaction memory";
            // Unlike the direct skill above, a reaction does not replace a null target with the
            // primary one.
            Machine().ToReact(nullptr, flinch, {});
            EXPECT_EQ(stance->Args().Target(), nullptr) << "a reaction without an attacker aims at none";
        }

        TEST_F(AttacksTest, AChangeIntoTheCurrentStateExitsAndEntersItAgain)
        {
            std::shared_ptr<Skill> skill = MakeSkill();
            stance->PlaySkill(nullptr, skill, nullptr);
            // Moved off the phase a new attack begins with, so that the Anticipation read below
            // can only come from a second entry.
            stance->Skill().CurrentPhase = MeleePhase::Recovery;
            stance->PlaySkill(nullptr, skill, nullptr);
            EXPECT_EQ(stance->Skill().Enters, 2);
            EXPECT_EQ(stance->Skill().Exits, 1);
            EXPECT_EQ(stance->CurrentPhase(), MeleePhase::Anticipation) << "the second attack starts over";

            // Both plays below name no reaction, so the character needs a default one; without it
            // the state would end at once and not stay to be restarted.
            hero->SetDefaultReaction(MakeReaction(2.0f, 1.0f, 0.25f));
            stance->PlayReaction(nullptr, {}, nullptr);
            const float first = Machine().StateReaction().StartTime();
            Step(4);
            stance->PlayReaction(nullptr, {}, nullptr);
            EXPECT_EQ(Machine().StateReaction().StartTime(), first + 4 * FRAME) << "a second blow restarts the reaction";
        }

        TEST_F(AttacksTest, CancellingWithoutAStateSucceedsAndResettingHitsReachesOnlyTheSkillState)
        {
            Characters::Character& idle = MakeCharacter("Idle");
            // Disabled before its stance is made, so the stance is not enabled and its machine has
            // entered no state yet, not even idle.
            idle.SetEnabled(false);
            TestStance& never = MakeStance(idle);
            EXPECT_EQ(never.Attacks().Current(), nullptr);
            EXPECT_TRUE(never.Attacks().TryToCancel());
            EXPECT_EQ(never.CurrentPhase(), MeleePhase::None);

            stance->ResetHitsBuffer();
            Machine().ToCharge(nullptr, nullptr, ChargeMatch(-1, 1));
            stance->ResetHitsBuffer();
            // Covers both calls before it: the reset in idle and the one in the charge must leave
            // the skill state's count alone.
            EXPECT_EQ(stance->Skill().Clears, 0);
            stance->PlaySkill(nullptr, MakeSkill(), nullptr);
            stance->ResetHitsBuffer();
            EXPECT_EQ(stance->Skill().Clears, 1);
        }

        class ChargeTest : public AttacksTest
        {
        protected:
            // A charge skill whose pose is valid for the character, on layer 6.
            std::shared_ptr<Skill> ChargeSkillWithPose(bool valid = true)
            {
                std::shared_ptr<Skill> skill = MakeSkill();
                if (valid)
                    skill->MutableCharge().SetState(
                        Characters::StateReference(std::make_shared<Characters::AnimationState>("Hold")));
                skill->SetTransitions(0.125f, 0.25f);
                return skill;
            }
        };

        // The charge press is consumed first and starts the charge, then the execute press of the
        // same update releases it after 0 seconds. That is below the item's timeout, so the
        // charged skill is not released: the tap of the same key is used if the tree has one, else
        // the stance goes idle.
        TEST_F(ChargeTest, BothPressesInOneUpdateReleaseTooEarlyAndFallBackToATapOrIdle)
        {
            for (bool withTap : {true, false})
            {
                Characters::Character& character = MakeCharacter(withTap ? "WithTap" : "WithoutTap");
                TestStance& own = MakeStance(character);
                std::shared_ptr<Skill> charged = MakeSkill(), tapped = MakeSkill();
                ComboTree tree;
                tree.Add(Item(MeleeKey::A, MeleeMode::Charge, charged));
                if (withTap) tree.Add(Item(MeleeKey::A, MeleeMode::Tap, tapped));
                Equip(character, MakeWeapon(std::move(tree)));

                std::vector<std::string> heard;
                own.EventInputCharge.Subscribe([&](MeleeKey) { heard.push_back("charge"); });
                own.EventInputExecute.Subscribe([&](MeleeKey) { heard.push_back("execute"); });
                own.InputCharge(MeleeKey::A);
                own.InputExecute(MeleeKey::A);
                Step();
                EXPECT_EQ(heard, (std::vector<std::string>{"charge", "execute"})) << "both consumed in one update";
                if (withTap)
                {
                    EXPECT_TRUE(own.Attacks().IsCurrent(&own.Attacks().StateSkill()));
                    EXPECT_EQ(own.Attacks().ComboSkill(), tapped);
                }
                else
                {
                    EXPECT_TRUE(own.Attacks().IsCurrent(&own.Attacks().StateNone()));
                }
            }
        }

        TEST_F(ChargeTest, AnAutoReleaseItemReleasesItselfInTheFirstUpdateAfterItsTimeout)
        {
            std::shared_ptr<Skill> charged = ChargeSkillWithPose();
            ComboTree tree;
            ComboItem item = Item(MeleeKey::B, MeleeMode::Charge, charged);
            item.SetAutoRelease(true);
            tree.Add(std::move(item));
            Equip(*hero, MakeWeapon(std::move(tree)));

            // No execute press is made in this test, so a key in this list can only come from the
            // charge releasing itself.
            std::vector<MeleeKey> released;
            stance->EventInputExecute.Subscribe([&](MeleeKey key) { released.push_back(key); });
            stance->InputCharge(MeleeKey::B);
            Step();
            ASSERT_EQ(stance->CurrentPhase(), MeleePhase::Charge);
            const float start = Machine().StateCharge().StartTime();
            EXPECT_TRUE(Machine().StateCharge().AutoRelease());
            EXPECT_EQ(Machine().StateCharge().Timeout(), 1.0f);
            // One frame short of the timeout of 1 second the charge still holds; the step after it
            // reaches start + 1.0 and releases.
            StepTo(start + 1.0f - FRAME);
            EXPECT_EQ(stance->CurrentPhase(), MeleePhase::Charge);
            EXPECT_TRUE(released.empty());
            Step();
            EXPECT_TRUE(Machine().IsCurrent(&Machine().StateSkill()));
            EXPECT_EQ(Machine().ComboSkill(), charged) << "the charged item itself is released";
            EXPECT_EQ(released, (std::vector<MeleeKey>{MeleeKey::B})) << "released with the consumed charge key";
        }

        TEST_F(ChargeTest, LeavingTheChargeStopsItsPoseByWhatComesNext)
        {
            struct Case
            {
                const char* Name;
                bool ValidPose;
                bool Release;
                std::vector<std::string> Stops;
            };
            // The transitions are 0.0625 s in and 0.25 s out. A release enters the charged skill,
            // so the pose waits 0.0625 s for it to come in and is cut with fade 0. Going idle has
            // no skill to wait for, so the pose is stopped after 0.2 s with the 0.25 s fade.
            const std::vector<Case> cases = {
                {"for a skill: after its transition in, no fade", true, true, {"StopState layer 6 delay 0.0625 out 0"}},
                {"for idle: after 0.2 s with the charge's fade", true, false, {"StopState layer 6 delay 0.2 out 0.25"}},
                {"without a valid pose nothing is stopped", false, true, {}},
            };
            for (const Case& c : cases)
            {
                Characters::Character& character = MakeCharacter(c.Name);
                TestStance& own = MakeStance(character);
                std::shared_ptr<Skill> charged = ChargeSkillWithPose(c.ValidPose);
                charged->SetTransitions(0.0625f, 0.25f);
                ComboTree tree;
                ComboItem item = Item(MeleeKey::A, MeleeMode::Charge, charged);
                // With a timeout of 0 the release one step later counts as charged long enough.
                // With a timeout of 1 second it would come too early and lead to idle, as the tree
                // has no tap.
                item.SetTimeout(Common::PropertyGetDecimal(0.0));
                tree.Add(std::move(item));
                Equip(character, MakeWeapon(std::move(tree)));

                own.InputCharge(MeleeKey::A);
                Step();
                ASSERT_EQ(own.CurrentPhase(), MeleePhase::Charge) << c.Name;
                EXPECT_EQ(own.Attacks().StateCharge().HasState(), c.ValidPose) << c.Name;
                EXPECT_TRUE(character.Busy().AnyBusy()) << c.Name;
                if (c.Release)
                    own.InputExecute(MeleeKey::A);
                else
                    own.ForceCancel();
                Step();
                EXPECT_EQ(own.CurrentPhase(), c.Release ? MeleePhase::Anticipation : MeleePhase::None) << c.Name;
                EXPECT_EQ(WithPrefix(character.RecordTexts("State"), "StopState"), c.Stops) << c.Name;
                if (!c.Release)
                {
                    EXPECT_TRUE(character.Busy().AreAllAvailable()) << c.Name;
                }
            }
        }

        TEST_F(ChargeTest, AChargePressWhileChargingStartsAFollowingChargeOrEndsTheCharge)
        {
            std::shared_ptr<Skill> first = MakeSkill(), second = MakeSkill();
            ComboTree tree;
            const int32_t root = tree.Add(Item(MeleeKey::A, MeleeMode::Charge, first));
            const int32_t next = tree.Add(Item(MeleeKey::B, MeleeMode::Charge, second), root);
            Equip(*hero, MakeWeapon(std::move(tree)));

            // Each press gets its own step, because the charge channel holds one press and a newer
            // one would replace it.
            stance->InputCharge(MeleeKey::A);
            Step();
            EXPECT_EQ(Machine().ChargeId(), root);
            stance->InputCharge(MeleeKey::B);
            Step();
            EXPECT_EQ(Machine().ChargeId(), next);
            EXPECT_EQ(Machine().ComboId(), root) << "the match remembers where it came from";
            EXPECT_EQ(Machine().ChargeSkill(), second);
            stance->InputCharge(MeleeKey::C);
            Step();
            EXPECT_TRUE(Machine().IsCurrent(&Machine().StateNone())) << "a charge press that matches nothing ends the charge";
        }

        class ReactionTest : public AttacksTest
        {
        };

        // The duration is length divided by speed, less the fade-out, and not below 0: 1.25 / 2 -
        // 0.25 = 0.375, while 0.25 / 1 - 0.5 would be -0.25 and becomes 0.
        TEST_F(ReactionTest, AReactionLastsItsPlayedLengthLessItsFadeOut)
        {
            struct Case
            {
                float Length;
                float Speed;
                float FadeOut;
                float Duration;
            };
            const std::vector<Case> cases = {
                {1.25f, 2.0f, 0.25f, 0.375f},
                {0.25f, 1.0f, 0.5f, 0.0f},
                // Not above 0: no endless or undefined length.
                {1.0f, 0.0f, 0.25f, 0.0f},
                {1.0f, -1.0f, 0.25f, 0.0f},
            };
            for (const Case& c : cases)
            {
                Characters::Character& victim = MakeCharacter("Victim");
                TestStance& own = MakeStance(victim);
                own.PlayReaction(nullptr, {}, MakeReaction(c.Length, c.Speed, c.FadeOut));
                ASSERT_EQ(own.CurrentPhase(), MeleePhase::Reaction) << c.Length << " / " << c.Speed;
                const AttackReaction& reaction = own.Attacks().StateReaction();
                EXPECT_EQ(reaction.CurrentDuration(), c.Duration) << c.Length << " / " << c.Speed;
                // The reaction sets a gravity influence under a key that belongs to the attack
                // states; the exit has to remove it, or it would stay on the character after the
                // reaction.
                EXPECT_EQ(victim.Motion().GetGravityInfluence(TAttackState::GRAVITY_INFLUENCE_KEY), 1.0f);

                // At an elapsed time equal to the duration the reaction still runs, so even a
                // duration of 0 lasts until the next step.
                StepTo(reaction.StartTime() + c.Duration);
                EXPECT_EQ(own.CurrentPhase(), MeleePhase::Reaction) << "lasts while the elapsed time is not above its duration";
                Step();
                EXPECT_EQ(own.CurrentPhase(), MeleePhase::None) << c.Length << " / " << c.Speed;
                EXPECT_FALSE(victim.Motion().GetGravityInfluence(TAttackState::GRAVITY_INFLUENCE_KEY).has_value());
                EXPECT_TRUE(victim.Busy().AreAllAvailable());
            }
        }

        TEST_F(ReactionTest, AReactionMayBeCancelledFromItsCancelTimeOn)
        {
            // The last value is the cancel time. The reaction itself would last 2.0 / 1.0 - 0.25 =
            // 1.75 s, so it cannot have ended by itself at the times tried here.
            stance->PlayReaction(nullptr, {}, MakeReaction(2.0f, 1.0f, 0.25f, 0.375f));
            const float start = Machine().StateReaction().StartTime();
            // 0.3125 s is short of the cancel time of 0.375 s and is refused; at 0.375 s exactly
            // the cancel is granted.
            StepTo(start + 0.3125f);
            stance->TryToCancel();
            EXPECT_FALSE(stance->LastCancelSuccessful());
            EXPECT_EQ(stance->CurrentPhase(), MeleePhase::Reaction);
            StepTo(start + 0.375f);
            stance->TryToCancel();
            EXPECT_TRUE(stance->LastCancelSuccessful());
            EXPECT_EQ(stance->CurrentPhase(), MeleePhase::None);
        }

        TEST_F(ReactionTest, NothingToPlayEndsTheReactionAtOnceYetTheLastReactionIsStillStopped)
        {
            std::shared_ptr<Characters::Reaction> flinch = MakeReaction(1.0f, 1.0f, 0.125f);
            stance->PlayReaction(nullptr, {}, flinch);
            hero->ClearRecords();
            // With no reaction given and no default one, this call leaves the flinch, enters the
            // reaction state again, finds nothing to play and leaves once more for idle. Both
            // exits stop the layer with the 0.125 s fade-out of the flinch, which the state still
            // holds; hence two equal records.
            stance->PlayReaction(nullptr, {}, nullptr);
            EXPECT_EQ(stance->CurrentPhase(), MeleePhase::None) << "the character has no reaction to play";
            EXPECT_EQ(Machine().StateReaction().CurrentReaction(), flinch) << "kept from the entry that played it";
            EXPECT_EQ(WithPrefix(hero->RecordTexts("Gesture"), "StopAllGestures"),
                      (std::vector<std::string>{"StopAllGestures delay 0 out 0.125", "StopAllGestures delay 0 out 0.125"}))
                << "each exit stops the gesture layer of the last reaction played";
        }
    }
}
