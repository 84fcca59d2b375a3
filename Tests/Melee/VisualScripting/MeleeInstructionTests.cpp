/*
 * Runs melee instructions directly, without a trigger or a list, and checks what they change on
 * the stance, the combat component and stored variables. Each instruction is built, given its
 * properties and run with the hero's arguments; the status of the returned task tells whether it
 * finished, still waits or faulted. Guard, cancel, equipment and skill starts take effect inside
 * Run(), while buffered input and waits need Step() to move on. Shield storing and the titles of
 * unconfigured instructions are covered at the end.
 */
#include "Tests/Melee/VisualScripting/ScriptingFixture.h"

#include "Melee/Runtime/Properties/GetShieldMelee.h"
#include "Melee/Runtime/Properties/GetWeaponMelee.h"
#include "Melee/Runtime/Variables/MeleeValues.h"
#include "Melee/Runtime/Properties/PropertyGetSkill.h"
#include "Melee/Runtime/VisualScripting/Conditions/MeleeConditions.h"
#include "Melee/Runtime/VisualScripting/Instructions/MeleeInstructions.h"

#include "Framework/Combat/Weapon.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertySetShield.h"
#include "Framework/Variables/LocalNameVariables.h"

#include "Engine/Serialization/Archive.h"

#include "Engine/Tasks/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    namespace
    {
        class MeleeInstructionTest : public MeleeScriptingFixture
        {
        };

        TEST_F(MeleeInstructionTest, InputInstructionsMakeTheStanceAndBufferThePress)
        {
            Characters::Character& hero = MakePlayer();
            Step();
            // The hero must start without a stance; only then does the pointer found after the run
            // prove that the instruction made it.
            ASSERT_EQ(hero.Combat().GetStance<MeleeStance>(), nullptr);

            InstructionMeleeInputExecute execute;
            execute.SetKey(MeleeKey::C);
            Engine::Task run = execute.Run(HeroArgs(hero));
            EXPECT_EQ(run.Status(), Engine::TaskStatus::RanToCompletion);
            MeleeStance* stance = hero.Combat().GetStance<MeleeStance>();
            ASSERT_NE(stance, nullptr);
            EXPECT_TRUE(stance->Input().HasExecuteInQueue());
            // The press is only queued at this point: the phase would have changed here if the
            // instruction had played a skill itself.
            EXPECT_EQ(stance->CurrentPhase(), MeleePhase::None) << "nothing starts during the instruction";

            InstructionMeleeInputCharge charge;
            charge.SetKey(MeleeKey::D);
            charge.Run(HeroArgs(hero));
            EXPECT_TRUE(stance->Input().HasChargeInQueue());
            std::vector<MeleeKey> consumed;
            // Subscribing after both presses were queued is early enough, since they are consumed
            // in the Step() below. The handlers hold the local vector by reference, so the stance
            // must not raise these events once the test has returned.
            stance->EventInputCharge.Subscribe([&](MeleeKey key) { consumed.push_back(key); });
            stance->EventInputExecute.Subscribe([&](MeleeKey key) { consumed.push_back(key); });
            Step();
            // C was queued first, yet D is noted first: within one update charges are consumed
            // before executes, whatever the order of the presses.
            EXPECT_EQ(consumed, (std::vector<MeleeKey>{MeleeKey::D, MeleeKey::C})) << "consumed in the next combat update";

            InstructionMeleeInputSetBuffer buffer;
            buffer.SetBufferWindow(Common::GetDecimalConstant::Create(0.25));
            buffer.Run(HeroArgs(hero));
            // 0.25 has an exact binary form, so it survives the way from double to float and can
            // be compared without a tolerance.
            EXPECT_EQ(stance->BufferWindow(), 0.25f);
        }

        // The rock has no character and nothing in the scene is tagged Player. Both instructions
        // must still complete instead of faulting or waiting forever, so that a list holding them
        // can go on.
        TEST_F(MeleeInstructionTest, InputInstructionsDoNothingWithoutACharacter)
        {
            Engine::GameObject& rock = scene.CreateGameObject("Rock");
            InstructionMeleeInputExecute execute;
            EXPECT_EQ(execute.Run(Common::Args(&rock)).Status(), Engine::TaskStatus::RanToCompletion);
            InstructionMeleeWaitSkill wait;
            EXPECT_EQ(wait.Run(Common::Args(&rock)).Status(), Engine::TaskStatus::RanToCompletion);
        }

        // Every case runs through the same three stages: idle, where the wait ends at once;
        // anticipation, where it must hold; and the phase of the case, where Done tells the
        // result.
        TEST_F(MeleeInstructionTest, WaitUntilPhaseEndsWhenTheSkillLeavesTheChosenPhase)
        {
            struct Case
            {
                InstructionMeleeWaitSkill::UntilPhase Until;
                MeleePhase Phase;
                bool Done;
            };
            using UntilPhase = InstructionMeleeWaitSkill::UntilPhase;
            // A wait holds through its chosen phase and ends once the skill is past it. With
            // FinishStrike, Strike gives false and Recovery gives true; with FinishRecovery,
            // Recovery gives false and None, the end of the skill, gives true.
            const Case cases[] = {
                {UntilPhase::FinishStrike, MeleePhase::Strike, false},
                {UntilPhase::FinishStrike, MeleePhase::Recovery, true},
                {UntilPhase::FinishRecovery, MeleePhase::Recovery, false},
                {UntilPhase::FinishRecovery, MeleePhase::None, true},
            };
            for (const Case& c : cases)
            {
                Characters::Character& hero = MakeCharacter("Hero");
                TestStance& stance = MakeStance(hero);
                Step();
                InstructionMeleeWaitSkill wait;
                // This hero is not tagged Player, so the wait is pointed at the object of the
                // run's own arguments.
                wait.SetCharacter(Common::GetGameObjectSelf::Create());
                wait.SetUntil(c.Until);
                EXPECT_EQ(wait.Run(HeroArgs(hero)).Status(), Engine::TaskStatus::RanToCompletion) << "idle ends at once";

                // The skill must play before the second run, or that run would find an idle stance
                // and end at once like the first.
                stance.PlaySkill(nullptr, MakeSkill(), nullptr);
                Engine::Task run = wait.Run(HeroArgs(hero));
                Step();
                EXPECT_FALSE(run.IsCompleted()) << "in anticipation";
                // The phase is written straight into the running skill, so the case does not
                // depend on skill timing. The task is read only after the steps that follow, as
                // the wait needs updates to notice the change.
                stance.Skill().CurrentPhase = c.Phase;
                Step(2);
                EXPECT_EQ(run.IsCompleted(), c.Done) << static_cast<int>(c.Phase);
                // Clears the hero away before the next case makes another. In the cases with Done
                // false the wait is still pending here.
                Engine::Object::Destroy(&hero.GetGameObject());
                Step();
            }
        }

        // 7 names no phase to wait for. The error comes back as the status of the task rather than
        // as an exception out of Run(), and it comes even though the hero is idle, where a valid
        // value would complete at once.
        TEST_F(MeleeInstructionTest, WaitUntilPhaseFaultsOnAValueOutOfRange)
        {
            Characters::Character& hero = MakePlayer();
            InstructionMeleeWaitSkill wait;
            wait.SetUntil(static_cast<InstructionMeleeWaitSkill::UntilPhase>(7));
            EXPECT_EQ(wait.Run(HeroArgs(hero)).Status(), Engine::TaskStatus::Faulted);
        }

        TEST_F(MeleeInstructionTest, EquipTakesOnlyMeleeWeapons)
        {
            Characters::Character& hero = MakePlayer();
            std::shared_ptr<MeleeWeapon> sword = MakeWeapon(ComboTree{});
            auto plain = std::make_shared<PlainWeapon>();
            plain->SetId(Engine::IdString("stick"));

            InstructionMeleeEquipWeapon equipPlain;
            equipPlain.SetWeapon(Common::PropertyGetWeapon(std::make_unique<GetWeaponFixed>(plain)));
            // A weapon of another kind is passed over quietly: the task completes, and only the
            // missing equipment shows it. The combat component itself does take such a weapon, as
            // the equip event test shows, so the choice is made by the instruction.
            EXPECT_EQ(equipPlain.Run(HeroArgs(hero)).Status(), Engine::TaskStatus::RanToCompletion);
            EXPECT_FALSE(hero.Combat().IsEquipped(plain.get()));

            InstructionMeleeEquipWeapon equip;
            equip.SetWeapon(GetWeaponMeleeInstance::Create(sword));
            equip.Run(HeroArgs(hero));
            EXPECT_TRUE(hero.Combat().IsEquipped(sword.get()));

            InstructionMeleeUnequipWeapon unequip;
            // Unequipping names the weapon by the same shared instance that was equipped, not by a
            // copy of it.
            unequip.SetWeapon(GetWeaponMeleeInstance::Create(sword));
            unequip.Run(HeroArgs(hero));
            EXPECT_FALSE(hero.Combat().IsEquipped(sword.get()));
        }

        // Goes through guard, cancel, hits and parry time in turn on one hero. The order matters
        // for the skill parts: cancelling ends the first skill, so a second one is played before
        // its hits are reset.
        TEST_F(MeleeInstructionTest, ResetsGuardAndCancelReachTheCharacter)
        {
            Characters::Character& hero = MakePlayer();
            TestStance& stance = MakeStance(hero);
            Step();

            InstructionMeleeStartBlocking start;
            start.Run(HeroArgs(hero));
            EXPECT_TRUE(ConditionMeleeIsBlocking().Check(HeroArgs(hero)));
            InstructionMeleeStopBlocking stop;
            stop.Run(HeroArgs(hero));
            EXPECT_FALSE(hero.Combat().Guard().IsRaised());

            stance.PlaySkill(nullptr, MakeSkill(), nullptr);
            // Set after PlaySkill, because the flag belongs to the skill now playing; the cancel
            // below is expected to succeed with it.
            stance.Skill().Cancellable = true;
            InstructionMeleeTryCancel cancel;
            cancel.Run(HeroArgs(hero));
            EXPECT_TRUE(stance.LastCancelSuccessful());
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::None);

            stance.PlaySkill(nullptr, MakeSkill(), nullptr);
            // Read after the skill has started, so that clears made by the start do not count and
            // the difference of 1 belongs to the instruction alone.
            const int clears = stance.Skill().Clears;
            InstructionMeleeResetHitsBuffer resetHits;
            resetHits.Run(HeroArgs(hero));
            EXPECT_EQ(stance.Skill().Clears, clears + 1);

            InstructionMeleeResetParryTime resetParry;
            resetParry.Run(HeroArgs(hero));
            EXPECT_EQ(hero.Combat().LastParryTime(), Characters::Combat::RESET_TIME);
        }

        // An instruction without a skill leaves the phase at None. With one, the phase is
        // Anticipation right after Run() and without a Step(), unlike the input instructions,
        // which only queue a press.
        TEST_F(MeleeInstructionTest, PlaySkillNeedsASkill)
        {
            Characters::Character& hero = MakePlayer();
            TestStance& stance = MakeStance(hero);
            Step();
            InstructionMeleeSkill none;
            none.Run(HeroArgs(hero));
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::None);

            InstructionMeleeSkill play;
            play.SetSkill(GetSkillInstance::Create(MakeSkill()));
            play.Run(HeroArgs(hero));
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::Anticipation);
        }

        TEST_F(MeleeInstructionTest, ReactionWithoutAnAssetDoesNothing)
        {
            Characters::Character& hero = MakePlayer();
            TestStance& stance = MakeStance(hero);
            Step();
            InstructionMeleeReact react;
            EXPECT_EQ(react.Run(HeroArgs(hero)).Status(), Engine::TaskStatus::RanToCompletion);
            // The step gives a reaction that starts late the chance to show before the phase is
            // read.
            Step();
            EXPECT_EQ(stance.CurrentPhase(), MeleePhase::None);
        }

        // A shield of the combat component that is not a melee Shield.
        class OtherShield : public Engine::Asset, public Characters::IShield
        {
        public:
            int32_t Priority() const override { return 0; }
            std::string Name() const override { return "Other"; }
            float GetDefense(const Common::Args&) const override { return 0.0f; }
            float GetCooldown(const Common::Args&) const override { return 0.0f; }
            float GetRecovery(const Common::Args&) const override { return 0.0f; }
            float GetAngle(const Common::Args&) const override { return 0.0f; }
            Characters::DefenseOutput CanDefend(Characters::Character&, const Common::Args&, const Characters::DefenseInput&) override
            {
                return Characters::DefenseOutput::NO_BLOCK;
            }
            void OnDefend(const Common::Args&, const Characters::DefenseOutput&, const Characters::HitReactionInput&) override {}
            void OnRaise(Characters::Character&) override {}
            void OnLower(Characters::Character&) override {}
        };

        // Hands out a new shield on each call, of a type the melee instruction must refuse. It
        // stands in for any shield property that yields another kind.
        class GetOtherShield : public Common::PropertyTypeGetShield
        {
        public:
            std::shared_ptr<Characters::IShield> Get(const Common::Args&) const override { return std::make_shared<OtherShield>(); }
            std::string String() const override { return "Other"; }
        };

        // Follows one variable, "Guard", through four writes: a melee shield is stored, another
        // kind is held back by the instruction, an instruction without fields changes nothing, and
        // a direct write of another kind empties the variable.
        TEST_F(MeleeInstructionTest, SetShieldStoresOnlyMeleeShieldsThroughTheFrameworksSetterKinds)
        {
            Characters::Character& hero = MakePlayer();
            auto& variables = hero.GetGameObject().AddComponent<Variables::LocalNameVariables>();
            // The variable must exist under the name that the stored setter uses, "Guard", since
            // the lookup goes by that name.
            variables.Add("Guard", std::make_unique<ValueShield>());
            Step();
            const auto buckler = std::make_shared<Shield>();

            // As a stored list names it: the framework's variable kind and the melee instance kind.
            const nlohmann::json stored = {
                {"m_To", {{"m_Property", {{"$type", "SetShieldLocalName"}, {"m_Variable", {{"m_Name", "Guard"}}}}}}},
                {"m_Shield", {{"m_Property", {{"$type", "GetShieldMeleeInstance"}}}}}};
            InstructionMeleeSetShield set;
            Engine::FromJson(stored, set, "Lists/Guard.json");
            // Comes after FromJson, because reading the stored form sets the shield property too
            // and would replace one given earlier.
            set.SetShield(GetShieldMeleeInstance::Create(buckler));
            EXPECT_EQ(set.Run(HeroArgs(hero)).Status(), Engine::TaskStatus::RanToCompletion);
            EXPECT_EQ(variables.Get("Guard").GetAsset<Shield>(), buckler);

            // A shield that is not a melee Shield is not handed over; the none kinds do nothing.
            InstructionMeleeSetShield other;
            Engine::FromJson(stored, other, "Lists/Guard.json");
            other.SetShield(Common::PropertyGetShield(std::make_unique<GetOtherShield>()));
            other.Run(HeroArgs(hero));
            // The buckler still being there proves that the instruction never called the setter:
            // as the last check of this test shows, a write of this shield would have left the
            // variable empty.
            EXPECT_EQ(variables.Get("Guard").GetAsset<Shield>(), buckler);
            InstructionMeleeSetShield none;
            EXPECT_EQ(none.Title(), "(none) = (none)");
            none.Run(HeroArgs(hero));
            EXPECT_EQ(variables.Get("Guard").GetAsset<Shield>(), buckler);
            // Uses the framework's setter without the instruction, so nothing sorts out the shield
            // beforehand and the variable's own rule decides.
            const Common::PropertySetShield setter(std::make_unique<Common::SetShieldLocalName>(
                Variables::FieldSetLocalName(Engine::IdString("shield"), "Guard")));
            setter.Set(std::make_shared<OtherShield>(), HeroArgs(hero));
            EXPECT_TRUE(variables.Get("Guard").IsNone()) << "the shield variable keeps melee shields only";
        }

        TEST_F(MeleeInstructionTest, SetDefenseIsClampedToTheShield)
        {
            // Without a shield the maximum defence is 0.
            Characters::Character& hero = MakePlayer();
            Step();
            struct Case
            {
                double Value;
            };
            // One value above the range and one below it. With a maximum of 0 the range is just 0,
            // so 99 is cut down to 0 and -5 is raised to 0.
            for (const Case& c : {Case{99.0}, Case{-5.0}})
            {
                InstructionMeleeSetDefense set;
                set.SetValue(Common::GetDecimalConstant::Create(c.Value));
                set.Run(HeroArgs(hero));
                EXPECT_EQ(hero.Combat().CurrentDefense(), 0.0f) << c.Value;
            }
        }

        // Most rows use an instruction as constructed, so they pin its defaults as well as its
        // wording: key A, the Player as character, a buffer of 0.5, a defence of 99 and a wait for
        // the end of the strike. Changing a default therefore fails here.
        TEST_F(MeleeInstructionTest, TitlesNameTheirFields)
        {
            InstructionMeleeInputExecute execute;
            execute.SetKey(MeleeKey::C);
            InstructionMeleeWaitSkill wait;
            wait.SetUntil(InstructionMeleeWaitSkill::UntilPhase::FinishRecovery);
            struct Case
            {
                // Held as a string of its own, because most of the instructions are temporaries
                // that are gone once their row is built.
                std::string Title;
                std::string Expected;
            };
            const Case cases[] = {
                {InstructionMeleeEquipWeapon().Title(), "Equip (none) on Player"},
                {InstructionMeleeUnequipWeapon().Title(), "Unequip (none) from Player"},
                {InstructionMeleeInputCharge().Title(), "Input Charge[A] on Player"},
                {execute.Title(), "Input Execute[C] on Player"},
                {InstructionMeleeInputSetBuffer().Title(), "Input Player Buffer = 0.5"},
                {InstructionMeleeReact().Title(), "React Player with (none)"},
                {InstructionMeleeSkill().Title(), "Skill (none) on Player"},
                {InstructionMeleeSetSkill().Title(), "(none) = (none)"},
                {InstructionMeleeResetBlockTime().Title(), "Reset Player Block Time"},
                {InstructionMeleeResetBreakTime().Title(), "Reset Player Break Time"},
                {InstructionMeleeResetParryTime().Title(), "Reset Player Parry Time"},
                {InstructionMeleeResetHitsBuffer().Title(), "Reset Player Skill Hits"},
                {InstructionMeleeSetDefense().Title(), "Defense of Player = 99"},
                {InstructionMeleeStartBlocking().Title(), "Start Melee blocking on Player"},
                {InstructionMeleeStopBlocking().Title(), "Stop Melee blocking on Player"},
                {InstructionMeleeTryCancel().Title(), "Try Cancel Skill on Player"},
                {InstructionMeleeWaitSkill().Title(), "Wait Player until Finish Strike"},
                {wait.Title(), "Wait Player until Finish Recovery"},
            };
            for (const Case& c : cases) EXPECT_EQ(c.Title, c.Expected);
        }
    }
}
