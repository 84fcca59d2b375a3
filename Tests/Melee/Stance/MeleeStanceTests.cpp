/*
 * Checks the melee stance as a whole: enabling and disabling, its aim, the consuming of presses,
 * cancelling, playing a skill and taking a hit. Enabling returns the machine to idle and clears
 * the press buffer, and from then on the context follows the primary target until the stance is
 * disabled. Presses wait in the buffer until the character's late update consumes them, charge
 * before execute. A hit ends in a reaction or is held off by poise, depending on the phase the
 * victim is in.
 */
#include "Tests/Melee/Stance/StanceFixture.h"

#include "Framework/Combat/Combat.h"

#include "Engine/Scene/Component.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    namespace
    {
        // Notes the frame of its last update and late update; it runs after the characters.
        class FrameProbe : public Engine::Component
        {
        public:
            // -1 is no frame of the run, so a probe that has not updated yet matches none.
            int64_t UpdateFrame = -1;
            int64_t LateFrame = -1;

        protected:
            void Update() override { UpdateFrame = Engine::Time::FrameCount(); }
            void LateUpdate() override { LateFrame = Engine::Time::FrameCount(); }
        };

        class MeleeStanceTest : public StanceFixture
        {
        protected:
            // A tree with one tap root of key A.
            std::shared_ptr<MeleeWeapon> TapWeapon()
            {
                ComboTree tree;
                tree.Add(Item(MeleeKey::A, MeleeMode::Tap, MakeSkill()));
                return MakeWeapon(std::move(tree));
            }
        };

        TEST_F(MeleeStanceTest, TheFirstEnableMakesTheContextAndReturnsToIdle)
        {
            Characters::Character& hero = MakeCharacter();
            Characters::Character& foe = MakeCharacter("Foe");
            hero.Combat().Targets().SetPrimary(&foe.GetGameObject());
            // Making a stance for a disabled character leaves the stance disabled, which lets the
            // test see it before its first enable.
            hero.SetEnabled(false);
            TestStance& stance = MakeStance(hero);
            // 0 here and -1 after the enable: the ids get their value for no item from the return
            // to idle, not from construction.
            EXPECT_EQ(stance.Attacks().ChargeId(), 0) << "before the first enable";
            EXPECT_EQ(stance.Args().Self(), nullptr);

            hero.SetEnabled(true);
            EXPECT_TRUE(stance.IsEnabled());
            EXPECT_EQ(stance.Args().Self(), &hero.GetGameObject());
            EXPECT_EQ(stance.Args().Target(), &foe.GetGameObject());
            EXPECT_EQ(stance.Attacks().ChargeId(), -1);
            EXPECT_EQ(stance.Attacks().ComboId(), -1);
            EXPECT_TRUE(stance.Attacks().IsCurrent(&stance.Attacks().StateNone()));
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::None);
            // Asking by the base type finds the stance made as TestStance and does not create a
            // second one.
            EXPECT_EQ(&hero.Combat().RequestStance<MeleeStance>(), &stance) << "one melee stance per character";
        }

        TEST_F(MeleeStanceTest, TheContextFollowsThePrimaryTargetWhileEnabled)
        {
            Characters::Character& hero = MakeCharacter();
            Engine::GameObject& first = scene.CreateGameObject("First");
            Engine::GameObject& second = scene.CreateGameObject("Second");
            TestStance& stance = MakeStance(hero);
            Characters::CombatTargets& targets = hero.Combat().Targets();

            targets.SetPrimary(&first);
            EXPECT_EQ(stance.Args().Target(), &first);
            hero.SetEnabled(false);
            // Changed while the stance does not listen, so that the aim after the enable can only
            // come from the return to idle and not from the event.
            targets.SetPrimary(&second);
            EXPECT_EQ(stance.Args().Target(), &first) << "a disabled stance does not listen";
            hero.SetEnabled(true);
            EXPECT_EQ(stance.Args().Target(), &second) << "the enable's return to idle re-aims it";
            // A disable that kept its subscription, followed by an enable that added another,
            // would show up here as a count of 2.
            EXPECT_EQ(targets.EventChangeTarget.Count(), 1u) << "subscribed exactly once";
            targets.SetPrimary(nullptr);
            EXPECT_EQ(stance.Args().Target(), nullptr);
            EXPECT_EQ(stance.Args().Self(), &hero.GetGameObject()) << "the context is kept, only its target changes";
        }

        TEST_F(MeleeStanceTest, EnablingAgainDoesNothingButReEnablingCancelsAndClearsTheBuffer)
        {
            Characters::Character& hero = MakeCharacter();
            TestStance& stance = MakeStance(hero);
            stance.PlaySkill(nullptr, MakeSkill(), nullptr);
            stance.Skill().CurrentPhase = MeleePhase::Strike;
            // Stays pending because no step follows; it is the mark by which the test tells
            // whether the buffer was cleared.
            stance.InputExecute(MeleeKey::A);

            // Called while already enabled, so it has to change nothing; running the enable again
            // would cancel the strike and drop the press.
            stance.OnEnable(hero);
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::Strike);
            EXPECT_TRUE(stance.Input().HasExecuteInQueue());
            EXPECT_EQ(stance.Skill().Exits, 0);

            // The cancel belongs to the enable: the attack and its exit count stay as they are
            // until the character is enabled again.
            hero.SetEnabled(false);
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::Strike) << "a disable leaves the attack alone";
            hero.SetEnabled(true);
            EXPECT_EQ(stance.Skill().Exits, 1);
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::None);
            EXPECT_FALSE(stance.Input().HasExecuteInQueue());
            EXPECT_FALSE(stance.Input().ExecuteControl().HasConsumeKey());
        }

        TEST_F(MeleeStanceTest, StanceInputEventsFireInTheLateUpdateThatConsumesThePress)
        {
            Characters::Character& hero = MakeCharacter();
            FrameProbe& probe = scene.CreateGameObject("Probe").AddComponent<FrameProbe>();
            TestStance& stance = MakeStance(hero);
            Equip(hero, TapWeapon());
            Step();

            struct Heard
            {
                MeleeKey Key;
                int64_t Frame;
                bool AfterUpdates;
                bool BeforeLaterLateUpdates;
            };
            std::vector<Heard> heard;
            stance.EventInputExecute.Subscribe([&](MeleeKey key) {
                const int64_t frame = Engine::Time::FrameCount();
                // Places the event within the frame: the probe's update of this frame has run, so
                // the characters' updates are over, and its late update has not, so the event
                // comes from the late update of a character ahead of it.
                heard.push_back({key, frame, probe.UpdateFrame == frame, probe.LateFrame != frame});
            });
            int pressed = 0;
            stance.Input().EventInputExecute.Subscribe([&](MeleeKey) { ++pressed; });

            stance.InputExecute(MeleeKey::A);
            EXPECT_EQ(pressed, 1) << "the buffer reports the press at once";
            EXPECT_TRUE(heard.empty()) << "the stance reports it when consumed";
            // The press is consumed in the very next frame, hence before + 1 below.
            const int64_t before = Engine::Time::FrameCount();
            Step();
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0].Key, MeleeKey::A);
            EXPECT_EQ(heard[0].Frame, before + 1);
            EXPECT_TRUE(heard[0].AfterUpdates);
            EXPECT_TRUE(heard[0].BeforeLaterLateUpdates);
            EXPECT_TRUE(stance.Attacks().IsCurrent(&stance.Attacks().StateSkill()));
        }

        TEST_F(MeleeStanceTest, AnExecutePressThatMatchesNothingIsConsumedAndReported)
        {
            Characters::Character& hero = MakeCharacter();
            TestStance& stance = MakeStance(hero);
            Equip(hero, TapWeapon());
            std::vector<MeleeKey> heard;
            stance.EventInputExecute.Subscribe([&](MeleeKey key) { heard.push_back(key); });
            stance.EventInputCharge.Subscribe([&](MeleeKey key) { heard.push_back(key); });
            // Pressed in the reverse of the order expected below, which shows that the stance
            // consumes by channel and not by order of press.
            stance.InputExecute(MeleeKey::H);
            stance.InputCharge(MeleeKey::G);
            // Neither key is in the weapon's tree, yet both are taken and reported, so a press
            // without a match does not linger for a later attack.
            Step();
            EXPECT_EQ(heard, (std::vector<MeleeKey>{MeleeKey::G, MeleeKey::H})) << "charge first, then execute";
            EXPECT_FALSE(stance.Input().HasExecuteInQueue());
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::None);
        }

        TEST_F(MeleeStanceTest, TryToCancelClearsTheBufferOnlyWhenItSucceeds)
        {
            struct Case
            {
                const char* Name;
                bool InSkill;
                bool Cancellable;
                bool Succeeds;
            };
            for (const Case& c : {Case{"idle", false, false, true}, Case{"skill outside its cancel window", true, true, true},
                                  Case{"skill inside its cancel window", true, false, false}})
            {
                Characters::Character& hero = MakeCharacter();
                TestStance& stance = MakeStance(hero);
                if (c.InSkill)
                {
                    stance.PlaySkill(nullptr, MakeSkill(), nullptr);
                    stance.Skill().CurrentPhase = MeleePhase::Strike;
                    // Idle needs no such flag: cancelling there succeeds and still clears the
                    // buffer.
                    stance.Skill().Cancellable = c.Cancellable;
                }
                // A press waiting in each case shows whether the buffer was cleared; without it an
                // empty queue would say nothing.
                stance.InputExecute(MeleeKey::A);
                stance.TryToCancel();
                EXPECT_EQ(stance.LastCancelSuccessful(), c.Succeeds) << c.Name;
                EXPECT_EQ(stance.Input().HasExecuteInQueue(), !c.Succeeds) << c.Name;
                EXPECT_EQ(stance.CurrentPhase(), c.Succeeds ? MeleePhase::None : MeleePhase::Strike) << c.Name;
            }
        }

        TEST_F(MeleeStanceTest, PlaySkillClearsPendingPressesAndNeedsASkill)
        {
            Characters::Character& hero = MakeCharacter();
            Engine::GameObject& target = scene.CreateGameObject("Dummy");
            TestStance& stance = MakeStance(hero);
            stance.InputCharge(MeleeKey::A);
            stance.InputExecute(MeleeKey::B);

            // Without a skill the call clears nothing, so both presses survive for the next call.
            stance.PlaySkill(nullptr, nullptr, &target);
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::None) << "no skill, no change";
            EXPECT_TRUE(stance.Input().HasExecuteInQueue());

            std::shared_ptr<Skill> skill = MakeSkill();
            // Clearing both channels keeps presses made before the attack from being read as its
            // follow-ups.
            stance.PlaySkill(nullptr, skill, &target);
            EXPECT_TRUE(stance.Attacks().IsCurrent(&stance.Attacks().StateSkill()));
            EXPECT_EQ(stance.Attacks().ComboSkill(), skill);
            EXPECT_EQ(stance.Args().Target(), &target);
            EXPECT_FALSE(stance.Input().HasChargeInQueue());
            EXPECT_FALSE(stance.Input().HasExecuteInQueue());
        }

        TEST_F(MeleeStanceTest, AHitWeighsAnAttackingVictimsPoiseAgainstAReaction)
        {
            struct Case
            {
                const char* Name;
                MeleePhase VictimPhase;
                float Poise;
                bool SyncReaction;
                MeleePhase After;
                float PoiseAfter;
            };
            // The blow takes 1 poise. An attacking victim with 2 is left with 1 and carries on;
            // with 1 it is left with 0 and reacts, so only poise above 0 holds. In idle, charge or
            // reaction the poise is not touched and stays 5.
            const std::vector<Case> cases = {
                {"idle reacts", MeleePhase::None, 5.0f, false, MeleePhase::Reaction, 5.0f},
                {"charging reacts", MeleePhase::Charge, 5.0f, false, MeleePhase::Reaction, 5.0f},
                {"reacting reacts again", MeleePhase::Reaction, 5.0f, false, MeleePhase::Reaction, 5.0f},
                {"poise holds in anticipation", MeleePhase::Anticipation, 2.0f, false, MeleePhase::Anticipation, 1.0f},
                {"poise holds in the strike", MeleePhase::Strike, 2.0f, false, MeleePhase::Strike, 1.0f},
                {"poise holds in recovery", MeleePhase::Recovery, 2.0f, false, MeleePhase::Recovery, 1.0f},
                {"the blow that empties poise breaks it", MeleePhase::Strike, 1.0f, false, MeleePhase::Reaction, 0.0f},
                {"a sync reaction skill leaves the victim alone", MeleePhase::None, 5.0f, true, MeleePhase::None, 5.0f},
            };
            for (const Case& c : cases)
            {
                Characters::Character& attacker = MakeCharacter("Attacker");
                Characters::Character& victim = MakeCharacter("Victim");
                // Needed by the victims that react: with no reaction to play the state would end
                // at once and the phase would read None.
                victim.SetDefaultReaction(MakeReaction(1.0f, 1.0f, 0.25f));
                TestStance& stance = MakeStance(victim);
                // Brings the victim into its phase by the stance's own calls; the three attack
                // phases share one skill start and are then set by hand.
                switch (c.VictimPhase)
                {
                    case MeleePhase::Charge: stance.Attacks().ToCharge(nullptr, nullptr, ChargeMatch(-1, 3)); break;
                    case MeleePhase::Reaction: stance.PlayReaction(nullptr, {}, nullptr); break;
                    case MeleePhase::Anticipation:
                    case MeleePhase::Strike:
                    case MeleePhase::Recovery:
                        stance.PlaySkill(nullptr, MakeSkill(), nullptr);
                        stance.Skill().CurrentPhase = c.VictimPhase;
                        break;
                    default: break;
                }
                // A victim in another phase would put a different rule to the test, so the test
                // stops here.
                ASSERT_EQ(stance.CurrentPhase(), c.VictimPhase) << c.Name;
                // Set last, so that the poise the blow meets does not depend on how the victim got
                // into its phase.
                victim.Combat().Poise().Reset(c.Poise);

                std::shared_ptr<Skill> blow = MakeSkill();
                blow->SetPoiseDamage(Common::PropertyGetDecimal(1.0));
                // A blow with a sync reaction makes Hit leave both the phase and the poise as they
                // are.
                if (c.SyncReaction) blow->SetSyncReaction(MakeReaction(1.0f, 1.0f, 0.25f));
                const Characters::HitReactionInput input{{0.0f, 0.0f, 1.0f}, 2.0f};
                stance.Hit(attacker, input, *blow);

                EXPECT_EQ(stance.CurrentPhase(), c.After) << c.Name;
                EXPECT_EQ(victim.Combat().Poise().Current(), c.PoiseAfter) << c.Name;
                // What a reaction must carry over from the blow: its input, and the attacker as
                // target. Hit names no reaction, so the state plays the victim's default one.
                if (c.After == MeleePhase::Reaction && !c.SyncReaction)
                {
                    EXPECT_EQ(stance.Attacks().ReactionAsset(), nullptr) << c.Name << ": the combat component chooses";
                    EXPECT_EQ(stance.Attacks().ReactionInput().Power, 2.0f) << c.Name;
                    EXPECT_EQ(stance.Args().Target(), &attacker.GetGameObject()) << c.Name;
                    EXPECT_EQ(stance.Attacks().StateReaction().CurrentReaction(), victim.DefaultReaction()) << c.Name;
                }
            }
        }
    }
}
