#include "Tests/Melee/VisualScripting/ScriptingFixture.h"

#include "Apps/Arena/Lib/RefusalTrace.h"
#include "Apps/Arena/Lib/Runner.h"

#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/VisualScripting/InstructionActionPlanGoal.h"
#include "Behavior/Runtime/VisualScripting/InstructionProcessorUpdate.h"
#include "Melee/Runtime/Properties/GetShieldMelee.h"
#include "Melee/Runtime/VisualScripting/Instructions/MeleeInstructions.h"

#include "Framework/Properties/PropertyGetGameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    namespace
    {
        // Every instruction run that does nothing by design leaves one line with its reason; one that
        // acts leaves none, and the run's result is the same either way.
        class RefusalTraceTest : public MeleeScriptingFixture
        {
        protected:
            RefusalTraceTest() { Arena::RegisterAll(); }

            std::vector<std::string> Lines() const
            {
                std::vector<std::string> lines;
                for (const Engine::SceneRecord& record : scene.Records()) lines.push_back(record.Category + ": " + record.Text);
                return lines;
            }
        };

        TEST_F(RefusalTraceTest, EachRefusalLeavesOneLineWithItsReason)
        {
            Characters::Character& hero = MakePlayer();
            TestStance& stance = MakeStance(hero);
            Engine::GameObject& rock = scene.CreateGameObject("Rock");
            Engine::GameObject& agent = scene.CreateGameObject("Agent");
            agent.AddComponent<Behavior::Processor>();
            Step();
            const Arena::RefusalTrace trace(scene);

            const auto self = [] { return Common::GetGameObjectSelf::Create(); };
            const auto updateSelf = [&]() -> std::unique_ptr<VisualScripting::Instruction> {
                auto update = std::make_unique<Behavior::InstructionProcessorUpdate>();
                update->SetProcessor(self());
                return update;
            };
            struct Case
            {
                std::string Name;
                std::function<std::unique_ptr<VisualScripting::Instruction>()> Make;
                Engine::GameObject* Runner;
                std::function<void()> Before; // may be empty
                std::string Line;             // empty: the instruction acts and says nothing
            };
            const std::vector<Case> cases = {
                {"input without a character",
                 [&] {
                     auto input = std::make_unique<InstructionMeleeInputExecute>();
                     input->SetCharacter(self());
                     return input;
                 },
                 &rock, {}, "melee: Rock: Input Execute refused: no character"},
                {"input on a character", [] { return std::make_unique<InstructionMeleeInputExecute>(); }, &hero.GetGameObject(),
                 {}, ""},
                {"skill without a skill",
                 [&] {
                     auto skill = std::make_unique<InstructionMeleeSkill>();
                     skill->SetCharacter(self());
                     return skill;
                 },
                 &hero.GetGameObject(), {}, "melee: Hero: Play Melee Skill refused: no skill"},
                {"equip without a melee weapon",
                 [] {
                     auto equip = std::make_unique<InstructionMeleeEquipWeapon>();
                     equip->SetWeapon(Common::PropertyGetWeapon(std::make_unique<GetWeaponFixed>(std::make_shared<PlainWeapon>())));
                     return equip;
                 },
                 &hero.GetGameObject(), {}, "melee: Hero: Equip Melee Weapon refused: no melee weapon"},
                {"guard while a limb is busy", [] { return std::make_unique<InstructionMeleeStartBlocking>(); },
                 &hero.GetGameObject(), [&] { hero.Busy().MakeAllBusy(); }, "melee: Hero: Start Blocking refused: a limb is busy"},
                {"guard raised", [] { return std::make_unique<InstructionMeleeStartBlocking>(); }, &hero.GetGameObject(),
                 [&] { hero.Busy().MakeAllAvailable(); }, ""},
                {"guard raised twice", [] { return std::make_unique<InstructionMeleeStartBlocking>(); }, &hero.GetGameObject(),
                 {}, "melee: Hero: Start Blocking refused: the guard is already raised"},
                {"guard lowered", [] { return std::make_unique<InstructionMeleeStopBlocking>(); }, &hero.GetGameObject(), {}, ""},
                {"guard lowered twice", [] { return std::make_unique<InstructionMeleeStopBlocking>(); }, &hero.GetGameObject(),
                 {}, "melee: Hero: Stop Blocking refused: the guard is not raised"},
                {"cancel of a skill that cannot be cancelled", [] { return std::make_unique<InstructionMeleeTryCancel>(); },
                 &hero.GetGameObject(),
                 [&] {
                     stance.PlaySkill(nullptr, MakeSkill(), nullptr);
                     stance.Skill().Cancellable = false;
                 },
                 "melee: Hero: Try Cancel Skill refused: nothing can be cancelled now"},
                {"react without a reaction", [] { return std::make_unique<InstructionMeleeReact>(); }, &hero.GetGameObject(), {},
                 "melee: Hero: Play Melee Reaction refused: no reaction"},
                {"shield that is not a melee shield", [] { return std::make_unique<InstructionMeleeSetShield>(); },
                 &hero.GetGameObject(), {}, "melee: Hero: Set Shield refused: no melee shield"},
                {"processor update without a processor", updateSelf, &rock, {},
                 "behavior: Rock: Processor Update refused: no processor"},
                {"processor update of a processor updated every frame", updateSelf, &agent, {},
                 "behavior: Agent: Processor Update refused: the processor's update is EveryFrame, not Manual"},
                {"goal without an action plan", [] { return std::make_unique<Behavior::InstructionActionPlanAddGoal>(); }, &agent,
                 {}, "behavior: Agent: Add Goal refused: no action plan"},
            };
            for (const Case& c : cases)
            {
                scene.ClearRecords();
                if (c.Before) c.Before();
                std::unique_ptr<VisualScripting::Instruction> instruction = c.Make();
                EXPECT_EQ(instruction->Run(Common::Args(c.Runner)).Status(), Engine::TaskStatus::RanToCompletion) << c.Name;
                const std::vector<std::string> expected = c.Line.empty() ? std::vector<std::string>{} : std::vector{c.Line};
                EXPECT_EQ(Lines(), expected) << c.Name;
            }
        }

        TEST_F(RefusalTraceTest, ARunOutsideAnySceneIsHeardByNobody)
        {
            const Arena::RefusalTrace trace(scene);
            EXPECT_EQ(InstructionMeleeInputExecute().Run({}).Status(), Engine::TaskStatus::RanToCompletion);
            EXPECT_TRUE(Lines().empty());
        }
    }
}
