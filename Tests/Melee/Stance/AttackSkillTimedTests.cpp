/*
 * Plays one real attack from the content folder through the default skill state and follows it on
 * the game clock. An input is buffered early, must survive the strike and the refused part of
 * recovery, and is then consumed to chain a second attack, which runs out undisturbed. The steps
 * build on each other, so their order matters.
 */
#include "Tests/Melee/Stance/StanceFixture.h"

#include "Melee/Runtime/Classes/Stance/AttackSkillTimed.h"
#include "Melee/Runtime/RegisterMelee.h"

#include "Engine/Serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    namespace
    {
        class AttackSkillTimedTest : public StanceFixture
        {
        protected:
            // Registration comes before the test body, where the skill asset is loaded by its
            // stored type.
            void SetUp() override { RegisterMelee(); }

            Engine::AssetDatabase assets{std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content"};
        };

        TEST_F(AttackSkillTimedTest, TheDefaultSkillStateWalksThePhasesAndReadsTheBufferOnlyWhenItMayBeCancelled)
        {
            // Slash1: a 0.8 s clip split 0.25 / 0.25 / 0.5 at speed 1 (0.2 s, 0.2 s, 0.4 s), ending
            // 0.2 s early; cancelling is refused from 0.25 to 0.625 of it (0.2 s to 0.5 s).
            std::shared_ptr<Skill> slash = assets.Load<Skill>("Melee/Skills/Slash1.json");
            Characters::Character& hero = MakeCharacter();
            MeleeStance& stance = hero.Combat().RequestStance<MeleeStance>();
            // Also justifies the unchecked static_cast to the same type further down.
            ASSERT_NE(dynamic_cast<AttackSkillTimed*>(&stance.Attacks().StateSkill()), nullptr);
            ComboTree tree;
            tree.Add(Item(MeleeKey::B, MeleeMode::Tap, slash));
            Equip(hero, MakeWeapon(std::move(tree)));
            Step();

            stance.PlaySkill(nullptr, slash, nullptr);
            const float start = Engine::Time::GameTime();
            EXPECT_TRUE(hero.Busy().AnyBusy());
            StepTo(start + 0.125f);
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::Anticipation);
            stance.InputExecute(MeleeKey::B);
            StepTo(start + 0.3125f);
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::Strike);
            EXPECT_TRUE(stance.Input().HasExecuteInQueue()) << "not read in the strike";
            StepTo(start + 0.4375f);
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::Recovery);
            stance.TryToCancel();
            EXPECT_FALSE(stance.LastCancelSuccessful()) << "inside the cancel clip";
            EXPECT_TRUE(stance.Input().HasExecuteInQueue()) << "not read before recovery may be cancelled";

            // Still buffered at the first update in which recovery may be cancelled: the combo chains.
            int consumed = 0;
            stance.Input().EventUseExecute.Subscribe([&](MeleeKey) { ++consumed; });
            const auto& state = static_cast<const AttackSkillTimed&>(stance.Attacks().StateSkill());
            // 0.625 of 0.8 s is exactly 0.5 s, and the refused window includes its end, so the
            // input is still waiting here and is used one step later.
            StepTo(start + 0.5f);
            EXPECT_EQ(consumed, 0);
            Step();
            EXPECT_EQ(consumed, 1);
            EXPECT_EQ(state.StartTime(), start + 0.5f + FRAME) << "the next attack started";
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::Anticipation);

            // The second attack should end at 0.8 - 0.2 = 0.6 s. 0.59375 lies just before that,
            // and one more step passes it.
            StepTo(state.StartTime() + 0.59375f);
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::Recovery);
            Step();
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::None) << "ended one transition out before the clip";
            EXPECT_TRUE(hero.Busy().AreAllAvailable());
        }
    }
}
