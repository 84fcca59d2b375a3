/*
 * Puts a character into a known combat state and asks the melee conditions whether they hold. The
 * time conditions compare the age of a stamp with a limit, and the others look at equipment,
 * phase, guard, cancel or stick direction. By default a condition reads either the self of its
 * arguments or the object tagged Player, and the tests expect false where no such character
 * exists. Stored phase sets and titles are checked as well. Tests that play a skill first make a
 * player and a stance and run a frame.
 */
#include "Tests/Melee/VisualScripting/ScriptingFixture.h"

#include "Melee/Runtime/Properties/GetWeaponMelee.h"
#include "Melee/Runtime/VisualScripting/Conditions/MeleeConditions.h"

#include "Framework/Combat/Weapon.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetGameObject.h"

#include "Engine/Serialization/Archive.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    namespace
    {
        class MeleeConditionTest : public MeleeScriptingFixture
        {
        };

        TEST_F(MeleeConditionTest, TimeSinceConditionsHoldStrictlyBelowTheirValue)
        {
            // Never stamped: the stamp is the reset time, so the gap is 999 + now.
            Characters::Character& hero = MakePlayer();
            ConditionMeleeCompareTimeLastBlock block;
            ConditionMeleeCompareTimeLastBreak breaks;
            ConditionMeleeCompareTimeLastParry parry;
            // The casts give the braced list a single element type, which the loop needs, and let
            // one loop drive all three conditions.
            for (TConditionMeleeCompareTime* condition :
                 {static_cast<TConditionMeleeCompareTime*>(&block), static_cast<TConditionMeleeCompareTime*>(&breaks),
                  static_cast<TConditionMeleeCompareTime*>(&parry)})
                condition->SetTime(Common::GetDecimalConstant::Create(1000.0));

            EXPECT_FALSE(ConditionMeleeCompareTimeLastBlock().Check(HeroArgs(hero)))
                << "the default 1 second fails for a character that never blocked";

            // At 63/64 the gap is 999 + 63/64, just below 1000, so the conditions hold. One more
            // frame of 1/64 makes it exactly 1000, where a strict comparison fails. These
            // fractions have exact binary forms, so the equal case is really reached.
            StepTo(63.0f / 64.0f);
            for (TConditionMeleeCompareTime* condition :
                 {static_cast<TConditionMeleeCompareTime*>(&block), static_cast<TConditionMeleeCompareTime*>(&breaks),
                  static_cast<TConditionMeleeCompareTime*>(&parry)})
                EXPECT_TRUE(condition->Check(HeroArgs(hero))) << condition->Title();
            Step();
            for (TConditionMeleeCompareTime* condition :
                 {static_cast<TConditionMeleeCompareTime*>(&block), static_cast<TConditionMeleeCompareTime*>(&breaks),
                  static_cast<TConditionMeleeCompareTime*>(&parry)})
                EXPECT_FALSE(condition->Check(HeroArgs(hero))) << condition->Title() << " at a gap equal to its value";
        }

        TEST_F(MeleeConditionTest, TimeSinceConditionIsFalseWithoutACharacter)
        {
            Engine::GameObject& rock = scene.CreateGameObject("Rock");
            ConditionMeleeCompareTimeLastParry parry;
            // Far larger than the gap at this point, so only the missing character can make the
            // check false.
            parry.SetTime(Common::GetDecimalConstant::Create(1e9));
            EXPECT_FALSE(parry.Check(Common::Args(&rock)));
        }

        TEST_F(MeleeConditionTest, ConditionsAnswerFalseWithoutACharacter)
        {
            // No object tagged Player: every player-defaulted condition answers false, even where
            // its check would otherwise hold (the idle phase is in the default set None).
            ConditionMeleeHasEquipped equipped;
            ConditionMeleeInPhase inPhase;
            ConditionMeleeIsBlocking blocking;
            ConditionMeleeWasCanceled canceled;
            // The rock is the self of these arguments, but these conditions look for the Player
            // and find none.
            const Common::Args args(&scene.CreateGameObject("Rock"));
            EXPECT_FALSE(equipped.Check(args));
            EXPECT_FALSE(inPhase.Check(args));
            EXPECT_FALSE(blocking.Check(args));
            EXPECT_FALSE(canceled.Check(args));
        }

        TEST_F(MeleeConditionTest, HasEquippedNeedsAnEquippedMeleeWeapon)
        {
            Characters::Character& hero = MakePlayer();
            std::shared_ptr<MeleeWeapon> sword = MakeWeapon(ComboTree{}, "sword");
            std::shared_ptr<MeleeWeapon> axe = MakeWeapon(ComboTree{}, "axe");
            auto plain = std::make_shared<PlainWeapon>();
            // Shares the sword's id while being another kind of weapon, so a condition that
            // compared ids alone would hold in the last row.
            plain->SetId(Engine::IdString("sword"));
            Equip(hero, sword);

            struct Case
            {
                const char* Name;
                std::function<Common::PropertyGetWeapon()> Weapon;
                bool Expected;
            };
            const Case cases[] = {
                {"the equipped sword", [&] { return GetWeaponMeleeInstance::Create(sword); }, true},
                {"a melee weapon not equipped", [&] { return GetWeaponMeleeInstance::Create(axe); }, false},
                {"the default none", [] { return Common::GetWeaponNone::Create(); }, false},
                {"another kind under the sword's id",
                 [&] { return Common::PropertyGetWeapon(std::make_unique<GetWeaponFixed>(plain)); }, false},
            };
            for (const Case& c : cases)
            {
                ConditionMeleeHasEquipped condition;
                condition.SetWeapon(c.Weapon());
                EXPECT_EQ(condition.Check(HeroArgs(hero)), c.Expected) << c.Name;
            }
        }

        TEST_F(MeleeConditionTest, InPhaseHoldsForAnyPhaseOfItsSet)
        {
            Characters::Character& hero = MakePlayer();
            TestStance& stance = MakeStance(hero);
            Step();

            // None is matched as a phase of its own here, not as an empty set that nothing
            // satisfies.
            ConditionMeleeInPhase idle;
            EXPECT_TRUE(idle.Check(HeroArgs(hero))) << "the default set None holds while idle";

            ConditionMeleeInPhase attacking;
            attacking.SetPhases(MeleePhaseMask::Anticipation | MeleePhaseMask::Strike);
            EXPECT_FALSE(attacking.Check(HeroArgs(hero)));

            stance.PlaySkill(nullptr, MakeSkill(), nullptr);
            struct Case
            {
                MeleePhase Phase;
                bool Expected;
            };
            for (const Case& c : {Case{MeleePhase::Anticipation, true}, Case{MeleePhase::Strike, true},
                                  Case{MeleePhase::Recovery, false}})
            {
                // The phase is written straight into the playing skill, so no timing is needed to
                // reach it and no frame runs before the check. The set holds when the current
                // phase is either of its two, so Recovery fails.
                stance.Skill().CurrentPhase = c.Phase;
                EXPECT_EQ(attacking.Check(HeroArgs(hero)), c.Expected) << static_cast<int>(c.Phase);
            }
        }

        TEST_F(MeleeConditionTest, InPhaseReadsItsStoredSetByNameOrByNumber)
        {
            struct Case
            {
                nlohmann::json Stored;
                std::string Title;
                nlohmann::json Written;
            };
            // Strike is 16 and Anticipation is 8, so 24 is both. Reading takes a name or a number,
            // while writing gives the name for a single phase and the number for a combination, so
            // a stored 16 comes back as "Strike".
            const Case cases[] = {
                {"Strike", "Player is Strike", "Strike"},
                {16, "Player is Strike", "Strike"},
                {24, "Player is Anticipation, Strike", 24},
            };
            for (const Case& c : cases)
            {
                ConditionMeleeInPhase condition;
                Engine::FromJson(nlohmann::json{{"m_Phases", c.Stored}}, condition, "Lists/Phase.json");
                EXPECT_EQ(condition.Title(), c.Title) << c.Stored;
                EXPECT_EQ(Engine::ToJson(condition)["m_Phases"], c.Written) << c.Stored;
            }
        }

        TEST_F(MeleeConditionTest, InPhaseRequestsTheStance)
        {
            Characters::Character& hero = MakePlayer();
            ConditionMeleeInPhase idle;
            // No stance is made here, unlike in the phase test above, so the one found on the next
            // line has to come from this check.
            EXPECT_TRUE(idle.Check(HeroArgs(hero)));
            EXPECT_NE(hero.Combat().GetStance<MeleeStance>(), nullptr);
        }

        TEST_F(MeleeConditionTest, IsBlockingFollowsTheGuard)
        {
            Characters::Character& hero = MakePlayer();
            Step();
            ConditionMeleeIsBlocking blocking;
            EXPECT_FALSE(blocking.Check(HeroArgs(hero)));
            // Asserted because a guard that refused to rise would leave the next check without
            // meaning.
            ASSERT_TRUE(hero.Combat().Guard().Raise());
            EXPECT_TRUE(blocking.Check(HeroArgs(hero)));
        }

        TEST_F(MeleeConditionTest, WasCanceledFollowsTheLastCancel)
        {
            Characters::Character& hero = MakePlayer();
            TestStance& stance = MakeStance(hero);
            Step();
            ConditionMeleeWasCanceled canceled;
            EXPECT_FALSE(canceled.Check(HeroArgs(hero)));

            stance.PlaySkill(nullptr, MakeSkill(), nullptr);
            stance.Skill().Cancellable = true;
            stance.TryToCancel();
            EXPECT_TRUE(canceled.Check(HeroArgs(hero)));

            // A second skill that cannot be cancelled makes the next attempt fail. The condition
            // has to turn false again, so it reports the latest attempt and not that some cancel
            // once succeeded.
            stance.PlaySkill(nullptr, MakeSkill(), nullptr);
            stance.Skill().Cancellable = false;
            stance.TryToCancel();
            EXPECT_FALSE(canceled.Check(HeroArgs(hero)));
        }

        TEST_F(MeleeConditionTest, PushAndPullFollowTheStickAgainstTheTarget)
        {
            // The camera looks down world forward, so camera space is world space here.
            scene.CreateGameObject("Camera").SetTag("MainCamera");
            Characters::Character& hero = MakePlayer();
            Engine::GameObject& foe = scene.CreateGameObject("Foe");
            foe.GetTransform().SetPosition(Engine::Vector3(0.0f, 2.0f, 4.0f));
            ConditionMeleeInputToTarget push;
            ConditionMeleeInputAgainstTarget pull;

            struct Case
            {
                const char* Name;
                Engine::Vector3 Stick;
                bool HasTarget;
                bool Push;
                bool Pull;
            };
            const Case cases[] = {
                {"released", Engine::Vector3(0.0f), true, false, false},
                {"straight at the target", Engine::Vector3(0.0f, 0.0f, 1.0f), true, true, false},
                {"straight away", Engine::Vector3(0.0f, 0.0f, -1.0f), true, false, true},
                {"sideways, on the boundary of both", Engine::Vector3(1.0f, 0.0f, 0.0f), true, true, true},
                {"no combat target", Engine::Vector3(0.0f, 0.0f, 1.0f), false, false, false},
            };
            // The stick counts as a push up to a right angle from the target and as a pull from a
            // right angle on. Sideways to a foe straight ahead gives a dot product of 0, so both
            // hold. A released stick would also give 0 but must answer false to both, so zero
            // input needs a case of its own.
            for (const Case& c : cases)
            {
                // Stick and target are both set in every row, since one character serves them all
                // and would otherwise keep the state of the row before.
                hero.SetInputDirection(c.Stick);
                hero.Combat().Targets().SetPrimary(c.HasTarget ? &foe : nullptr);
                EXPECT_EQ(push.Check(HeroArgs(hero)), c.Push) << c.Name;
                EXPECT_EQ(pull.Check(HeroArgs(hero)), c.Pull) << c.Name;
            }
        }

        TEST_F(MeleeConditionTest, PushToTargetIsFalseWithoutACamera)
        {
            Characters::Character& hero = MakePlayer();
            Engine::GameObject& foe = scene.CreateGameObject("Foe");
            foe.GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, 4.0f));
            hero.Combat().Targets().SetPrimary(&foe);
            hero.SetInputDirection(Engine::Vector3(0.0f, 0.0f, 1.0f));
            // The same stick toward a foe ahead counts as a push when a camera exists. Without one
            // there is no view to turn the stick into a world direction, so the answer is false.
            EXPECT_FALSE(ConditionMeleeInputToTarget().Check(HeroArgs(hero)));
        }

        TEST_F(MeleeConditionTest, SummariesNameTheirFields)
        {
            ConditionMeleeCompareTimeLastBreak breaks;
            ConditionMeleeHasEquipped equipped;
            ConditionMeleeInPhase inPhase;
            inPhase.SetPhases(MeleePhaseMask::Anticipation | MeleePhaseMask::Strike);
            ConditionMeleeIsBlocking blocking;
            ConditionMeleeWasCanceled canceled;
            // The default subjects differ: the time condition reads Self, the others the Player. A
            // title shows the current fields, so the phases set above appear in it, and untouched
            // fields show their defaults, such as a limit of 1 or no weapon.
            EXPECT_EQ(breaks.Title(), "Break Time of Self < 1");
            EXPECT_EQ(equipped.Title(), "has Player Equipped (none)");
            EXPECT_EQ(inPhase.Title(), "Player is Anticipation, Strike");
            EXPECT_EQ(blocking.Title(), "Player Blocking");
            EXPECT_EQ(ConditionMeleeInputToTarget().Title(), "is Player Push to Target");
            EXPECT_EQ(ConditionMeleeInputAgainstTarget().Title(), "is Player Pull from Target");
            EXPECT_EQ(canceled.Title(), "last Cancel on Player was Successful");
        }
    }
}
