/*
 * Covers how combat defends a character: judging a blow with the equipped shield, stamping the
 * times of blows and verdicts, regrowing defence, choosing between shields, raising the guard and
 * breaking poise. The fixture gives the hero a weapon that carries a fake shield; a test sets the
 * shield's answer and numbers, sends blows or steps the scene, then reads the results back.
 * Expected times and regrown amounts are counted in frames, so the number of steps before a check
 * matters.
 */
#include "Tests/Framework/Characters/CharacterFixture.h"

#include "Engine/Core/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Characters::Testing
{
    namespace
    {
        class DefenseTest : public CharacterFixture
        {
        protected:
            // The shield is placed in the weapon before Equip, so each test starts with the hero
            // already holding it. The scene owns the hero and the attacker; the pointers here only
            // refer to them.
            void SetUp() override
            {
                hero = &MakeCharacter("Hero");
                attacker = &scene.CreateGameObject("Attacker");
                shield = std::make_shared<FakeShield>("Buckler");
                shield->Journal = &journal;
                weapon = std::make_shared<TestWeapon>("buckler");
                weapon->Shield = shield;
                hero->Combat().Equip(weapon, nullptr, Self());
            }

            // Equipping names the hero alone; a blow names the attacker first and the hero second.
            Common::Args Self() const { return Common::Args(&hero->GetGameObject()); }
            Common::Args Hit() const { return Common::Args(attacker, &hero->GetGameObject()); }

            Character* hero = nullptr;
            Engine::GameObject* attacker = nullptr;
            std::shared_ptr<FakeShield> shield;
            std::shared_ptr<TestWeapon> weapon;
        };

        TEST_F(DefenseTest, TheBlockDecisionTurnsRefusedBlocksAndParriesIntoBreaksAndStampsTheVerdictsTime)
        {
            // judged is what the shield answers, the two flags are what the caller of Block
            // permits, and the rest is the expected result; named tells whether the result carries
            // the shield.
            struct Case
            {
                DefenseVerdict judged;
                bool canBlock;
                bool canParry;
                DefenseVerdict verdict;
                bool blocked;
                bool named;
            };
            // The flags are independent: a refused Block or Parry becomes a Break, but a Parry
            // stays a Parry when only blocking is refused. None stays None even with both refused.
            const Case cases[] = {
                {DefenseVerdict::None, true, true, DefenseVerdict::None, false, false},
                {DefenseVerdict::Block, true, true, DefenseVerdict::Block, true, true},
                {DefenseVerdict::Block, false, true, DefenseVerdict::Break, false, true},
                {DefenseVerdict::Parry, true, true, DefenseVerdict::Parry, true, true},
                {DefenseVerdict::Parry, true, false, DefenseVerdict::Break, false, true},
                {DefenseVerdict::Parry, false, true, DefenseVerdict::Parry, true, true},
                {DefenseVerdict::Break, true, true, DefenseVerdict::Break, false, true},
                {DefenseVerdict::None, false, false, DefenseVerdict::None, false, false},
            };
            for (const Case& c : cases)
            {
                const std::string label = std::string(Engine::EnumToString(c.judged)) + " block " +
                                          (c.canBlock ? "allowed" : "refused") + " parry " + (c.canParry ? "allowed" : "refused");
                // Moves the clock on, so that a stamp left by the row before cannot pass for this
                // one. LastBlowTime is not reset between rows and relies on this.
                Step();
                const float now = hero->Time();
                // Without the resets the time of an earlier verdict would remain, and rows that
                // expect RESET_TIME would fail.
                hero->Combat().ResetBlockTime();
                hero->Combat().ResetParryTime();
                hero->Combat().ResetBreakTime();
                // The fake's own blocked flag is true for Block and Parry. In the third row it
                // says true while false is expected, so turning the verdict into a Break has to
                // clear the flag as well.
                shield->Answer = DefenseOutput{c.judged != DefenseVerdict::None && c.judged != DefenseVerdict::Break,
                                               {}, 0.25f, c.judged};

                // The answer above has an empty point, so the (1, 2, 3) checked below must come
                // from the blow.
                BlockResult result = hero->Combat().Block({Engine::Math::Back(), {1.0f, 2.0f, 3.0f}, 4.0f}, Hit(), c.canBlock, c.canParry);
                EXPECT_EQ(result.Output.Verdict, c.verdict) << label;
                EXPECT_EQ(result.Output.Blocked, c.blocked) << label;
                EXPECT_EQ(result.Output.Point, Engine::Vector3(1.0f, 2.0f, 3.0f)) << label;
                EXPECT_EQ(result.Output.TimeSinceRaised, 0.25f) << label;
                EXPECT_EQ(result.Shield.get(), c.named ? shield.get() : nullptr) << label;
                EXPECT_EQ(hero->Combat().LastBlowTime(), now) << label << ": every blow that reaches a shield is stamped";
                EXPECT_EQ(hero->Combat().LastBlockTime(), c.verdict == DefenseVerdict::Block ? now : Combat::RESET_TIME) << label;
                EXPECT_EQ(hero->Combat().LastParryTime(), c.verdict == DefenseVerdict::Parry ? now : Combat::RESET_TIME) << label;
                EXPECT_EQ(hero->Combat().LastBreakTime(), c.verdict == DefenseVerdict::Break ? now : Combat::RESET_TIME) << label;
            }
        }

        TEST_F(DefenseTest, TimesReadFarInThePastBeforeAnyBlowAndAfterAReset)
        {
            EXPECT_EQ(hero->Combat().LastBlockTime(), -999.0f);
            EXPECT_EQ(hero->Combat().LastParryTime(), -999.0f);
            EXPECT_EQ(hero->Combat().LastBreakTime(), -999.0f);
            EXPECT_EQ(hero->Combat().LastBlowTime(), -999.0f);

            Step(2);
            shield->Answer.Verdict = DefenseVerdict::Parry;
            hero->Combat().Block({}, Hit(), true, true);
            EXPECT_EQ(hero->Combat().LastParryTime(), 2 * FRAME);
            hero->Combat().ResetParryTime();
            EXPECT_EQ(hero->Combat().LastParryTime(), -999.0f);
        }

        TEST_F(DefenseTest, WithoutAShieldNothingIsJudgedOrStamped)
        {
            // With the hero's only shield gone, Block returns NO_BLOCK and leaves even the blow
            // time alone, unlike a blow that a shield judged as None.
            hero->Combat().Unequip(weapon, Self());
            Step();
            BlockResult result = hero->Combat().Block({}, Hit(), true, true);
            EXPECT_EQ(result.Shield, nullptr);
            EXPECT_EQ(result.Output, DefenseOutput::NO_BLOCK);
            EXPECT_EQ(DefenseOutput::NO_BLOCK.Verdict, DefenseVerdict::None);
            EXPECT_EQ(DefenseOutput::NO_BLOCK.TimeSinceRaised, -1.0f);
            EXPECT_EQ(hero->Combat().LastBlowTime(), Combat::RESET_TIME);
            EXPECT_TRUE(journal.empty());
        }

        TEST_F(DefenseTest, AnUnknownVerdictIsAnArgumentOutOfRange)
        {
            // This value is none of the verdicts used in these tests; Block throws rather than
            // taking it for None.
            shield->Answer.Verdict = static_cast<DefenseVerdict>(7);
            EXPECT_THROW(hero->Combat().Block({}, Hit(), true, true), Engine::ArgumentOutOfRange);
        }

        TEST_F(DefenseTest, DefenceRecoversAtTheShieldsRateOnceTheLastBlowIsTheCooldownOld)
        {
            shield->Defense = 10.0f;
            shield->Cooldown = 8 * FRAME;
            shield->Recovery = 2.0f;
            std::vector<float> changes;
            hero->Combat().EventDefenseChange.Subscribe([&](float value) { changes.push_back(value); });

            // The subscription is already in place, so this 5 is the first recorded change; four
            // frames of recovery add the other four.
            hero->Combat().SetCurrentDefense(5.0f);
            EXPECT_EQ(hero->Combat().MaximumDefense(), 10.0f);
            shield->Answer.Verdict = DefenseVerdict::Block;
            // The blow is stamped at time 0, so after 7 steps it is 7 frames old and the cooldown
            // of 8 still holds. The eighth step makes the two equal, which is enough: a recovery
            // of 2 adds 2 * FRAME, and three more frames bring the gain to 8 * FRAME.
            hero->Combat().Block({}, Hit(), true, true);
            // Within the cooldown: nothing regrows.
            Step(7);
            EXPECT_EQ(hero->Combat().CurrentDefense(), 5.0f);
            // The eighth frame is the cooldown old: one frame of recovery.
            Step();
            EXPECT_EQ(hero->Combat().CurrentDefense(), 5.0f + 2.0f * FRAME);
            Step(3);
            EXPECT_EQ(hero->Combat().CurrentDefense(), 5.0f + 8.0f * FRAME);
            EXPECT_EQ(changes, (std::vector<float>{5.0f, 5.0f + 2.0f * FRAME, 5.0f + 4.0f * FRAME, 5.0f + 6.0f * FRAME,
                                                   5.0f + 8.0f * FRAME}));

            // It stops at the maximum and raises nothing more.
            hero->Combat().SetCurrentDefense(10.0f - FRAME);
            // Drops the event raised by the call above. The next frame would add 2 * FRAME to a
            // value only one FRAME below 10, so it is cut to 10; the two frames after it change
            // nothing.
            changes.clear();
            Step(3);
            EXPECT_EQ(hero->Combat().CurrentDefense(), 10.0f);
            EXPECT_EQ(changes, (std::vector<float>{10.0f}));
        }

        TEST_F(DefenseTest, DefenceIsClampedToTheShieldsMaximumAndIsZeroWithoutAShield)
        {
            shield->Defense = 10.0f;
            shield->Recovery = 0.0f;
            std::vector<float> changes;
            hero->Combat().EventDefenseChange.Subscribe([&](float value) { changes.push_back(value); });

            struct Case
            {
                float set;
                float expected;
            };
            // Setting 99 gives 10 and setting -3 gives 0. The second 4.5 repeats the value already
            // held, so four calls raise three events.
            for (const Case& c : {Case{99.0f, 10.0f}, Case{-3.0f, 0.0f}, Case{4.5f, 4.5f}, Case{4.5f, 4.5f}})
            {
                hero->Combat().SetCurrentDefense(c.set);
                EXPECT_EQ(hero->Combat().CurrentDefense(), c.expected) << c.set;
            }
            EXPECT_EQ(changes, (std::vector<float>{10.0f, 0.0f, 4.5f})) << "no event when the value stays";

            // The 4.5 held now is above the new maximum; the step runs the combat update that cuts
            // it to 2.
            shield->Defense = 2.0f;
            Step();
            EXPECT_EQ(hero->Combat().CurrentDefense(), 2.0f) << "a lower maximum clamps at the next combat update";
            hero->Combat().Unequip(weapon, Self());
            Step();
            EXPECT_EQ(hero->Combat().MaximumDefense(), 0.0f);
            EXPECT_EQ(hero->Combat().CurrentDefense(), 0.0f);
        }

        // Counts how often the combat component asks it for its shield.
        class CountingWeapon : public TestWeapon
        {
        public:
            using TestWeapon::TestWeapon;
            std::shared_ptr<IShield> GetShield(const Common::Args& args) const override
            {
                ++Asks;
                return TestWeapon::GetShield(args);
            }
            mutable int Asks = 0;
        };

        TEST_F(DefenseTest, TheCombatUpdateAsksForTheShieldOncePerFrame)
        {
            Character& holder = MakeCharacter("Holder");
            auto carrier = std::make_shared<CountingWeapon>("counted");
            auto held = std::make_shared<FakeShield>("Kite");
            held->Defense = 10.0f;
            held->Recovery = 1.0f;
            carrier->Shield = held;
            holder.Combat().Equip(carrier, nullptr, Common::Args(&holder.GetGameObject()));
            Step();
            // Asks made while equipping or in the first step should not count, so the counter
            // starts afresh: 5 frames must then give exactly 5 asks.
            carrier->Asks = 0;
            Step(5);
            EXPECT_EQ(carrier->Asks, 5);
            EXPECT_GT(holder.Combat().CurrentDefense(), 0.0f) << "the shield still set the frame's defence";
        }

        TEST_F(DefenseTest, ALaterShieldIsUsedOnlyWithAStrictlyHigherPriority)
        {
            struct Case
            {
                std::vector<int32_t> priorities;
                size_t chosen;
            };
            // Priorities stand in the order of equipping, and chosen is an index into them. In the
            // last row 5 beats 0, 4 is lower, and the second 5 only ties, so index 1 stays.
            const Case cases[] = {
                {{1, 1}, 0},
                {{1, 2}, 1},
                {{3, 2, 3}, 0},
                {{0, 5, 4, 5}, 1},
            };
            for (const Case& c : cases)
            {
                // Each row gets a new holder, so that shields equipped for earlier rows do not
                // compete.
                Character& holder = MakeCharacter("Holder");
                std::vector<std::shared_ptr<FakeShield>> shields;
                for (size_t i = 0; i < c.priorities.size(); ++i)
                {
                    shields.push_back(std::make_shared<FakeShield>("S" + std::to_string(i), c.priorities[i]));
                    auto carrier = std::make_shared<TestWeapon>("w" + std::to_string(i));
                    carrier->Shield = shields.back();
                    holder.Combat().Equip(carrier, nullptr, Common::Args(&holder.GetGameObject()));
                }
                // A weapon without a shield does not count.
                holder.Combat().Equip(std::make_shared<TestWeapon>("bare"), nullptr, Common::Args(&holder.GetGameObject()));
                EXPECT_EQ(holder.Combat().GetShield(), shields[c.chosen]) << c.chosen;
            }
        }

        TEST_F(DefenseTest, TheGuardRisesOnlyWhenLoweredAndNoLimbIsBusy)
        {
            EXPECT_EQ(hero->Combat().Guard().RaiseTime(), -1.0f);
            hero->Busy().SetBusy(Limb::LegLeft, true);
            EXPECT_FALSE(hero->Combat().Guard().Raise()) << "a busy limb";
            hero->Busy().MakeAllAvailable();

            Step(3);
            EXPECT_TRUE(hero->Combat().Guard().Raise());
            EXPECT_TRUE(hero->Combat().Guard().IsRaised());
            EXPECT_EQ(hero->Combat().Guard().RaiseTime(), 3 * FRAME);
            Step();
            // One frame later the refused raise must leave the first raise time in place, or the
            // guard would seem freshly raised.
            EXPECT_FALSE(hero->Combat().Guard().Raise()) << "already raised";
            EXPECT_EQ(hero->Combat().Guard().RaiseTime(), 3 * FRAME);

            EXPECT_TRUE(hero->Combat().Guard().Lower());
            EXPECT_FALSE(hero->Combat().Guard().Lower()) << "only when raised";
            EXPECT_FALSE(hero->Combat().Guard().IsRaised());
            EXPECT_EQ(hero->Combat().Guard().RaiseTime(), -1.0f);
            // One raise and one lower: the refused calls did not reach the shield.
            EXPECT_EQ(journal, (std::vector<std::string>{"raise Buckler", "lower Buckler"}));
        }

        TEST_F(DefenseTest, LoweringTellsTheShieldTheGuardWasRaisedWith)
        {
            hero->Combat().Guard().Raise();
            auto tower = std::make_shared<FakeShield>("Tower", 5);
            tower->Journal = &journal;
            auto carrier = std::make_shared<TestWeapon>("tower");
            carrier->Shield = tower;
            // From here on combat has Tower, with its priority of 5, to choose from. Lowering must
            // use the shield remembered by the raise; telling Tower instead would leave Buckler
            // raised and write "lower Tower".
            hero->Combat().Equip(carrier, nullptr, Self());
            hero->Combat().Guard().Lower();
            EXPECT_EQ(journal, (std::vector<std::string>{"raise Buckler", "lower Buckler"}));
        }

        TEST_F(DefenseTest, PoiseBreaksOnTheBlowThatEmptiesIt)
        {
            // broke holds the expected answer for each blow and must be as long as blows, since
            // the loop indexes both; left is the poise that remains.
            struct Case
            {
                float armour;
                std::vector<float> blows;
                std::vector<bool> broke;
                float left;
            };
            // In the third row 2 - 0.5 leaves 1.5, and the blow of 2 would take it below zero, so
            // it is held at 0 and counts as the break. The last row breaks on a blow of 0: what
            // counts is being at zero after the blow, not losing poise.
            const Case cases[] = {
                {3.0f, {1.0f, 1.0f, 1.0f}, {false, false, true}, 0.0f},
                {1.0f, {1.0f}, {true}, 0.0f},
                {2.0f, {0.5f, 2.0f}, {false, true}, 0.0f},
                {2.0f, {0.5f}, {false}, 1.5f},
                {0.0f, {0.0f}, {true}, 0.0f},
            };
            for (const Case& c : cases)
            {
                Poise& poise = hero->Combat().Poise();
                poise.Reset(c.armour);
                for (size_t i = 0; i < c.blows.size(); ++i)
                    EXPECT_EQ(poise.Damage(c.blows[i]), c.broke[i]) << "armour " << c.armour << " blow " << i;
                EXPECT_EQ(poise.Current(), c.left) << "armour " << c.armour;
            }
        }
    }
}
