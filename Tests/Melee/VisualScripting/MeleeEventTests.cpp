/*
 * Raises the melee events in a scene and reads from a shared journal which target each run was
 * given. Every trigger carries one instruction that appends the name of its run's target, so the
 * journal's length counts runs and its entries tell whom they were about. Each test builds its
 * triggers first and calls Step() once before raising anything. Equipment changes and commands
 * show in the journal at once, while input shows only after a further Step(), because a press is
 * buffered until it is consumed.
 */
#include "Tests/Melee/Stance/StanceFixture.h"

#include "Melee/Runtime/VisualScripting/Events/MeleeEvents.h"

#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/InstructionList.h"
#include "Framework/VisualScripting/Trigger.h"
#include "Framework/VisualScripting/TriggerCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    namespace
    {
        // A weapon that is not a melee weapon.
        class PlainWeapon : public Characters::TWeapon
        {
        };

        // Notes the run's target and completes at once.
        class InstructionNoteTarget : public VisualScripting::Instruction
        {
        public:
            // Keeps only the address, so the vector must outlive every run of the instruction.
            explicit InstructionNoteTarget(std::vector<std::string>& journal) : m_Journal(&journal) {}
            Engine::Task Run(Common::Args args) override
            {
                // A run without a target notes "none", so a lost target shows as a wrong entry
                // instead of a null dereference.
                m_Journal->push_back(args.Target() ? args.Target()->Name() : "none");
                return Completed();
            }

        private:
            std::vector<std::string>* m_Journal;
        };

        class MeleeEventTest : public StanceFixture
        {
        protected:
            // The tests set no character on their events and the triggers sit on other objects, so
            // they depend on the events' default choice of character; the tag is there for that.
            Characters::Character& MakePlayer()
            {
                Characters::Character& hero = MakeCharacter("Hero");
                hero.GetGameObject().SetTag("Player");
                return hero;
            }

            // Takes over the event and puts it on a new object of its own. The returned reference
            // belongs to the scene and is needed only by tests that disable the trigger later.
            VisualScripting::Trigger& MakeTrigger(std::unique_ptr<VisualScripting::Event> event,
                                                  const std::string& name = "Sensor")
            {
                // The list is filled by push_back and then moved, because it holds unique_ptr
                // elements, which cannot be copied.
                VisualScripting::InstructionList::Items items;
                items.push_back(std::make_unique<InstructionNoteTarget>(journal));
                return scene.CreateGameObject(name).AddComponent<VisualScripting::Trigger>(
                    std::move(event), VisualScripting::InstructionList(std::move(items)));
            }

            // One journal for all triggers of a test, so entries stand in the order of the runs,
            // whichever trigger made them.
            std::vector<std::string> journal;
        };

        // The journal grows 1, 1, 2, 3, 3 over the steps. The 2 after the stick also shows that
        // equipping it raises no unequip for the sword: both are held until the sword is taken
        // off, which brings the 3.
        TEST_F(MeleeEventTest, EquipEventsRunOnEveryChangeAndStopWhenDisabled)
        {
            Characters::Character& hero = MakePlayer();
            VisualScripting::Trigger& onEquip = MakeTrigger(std::make_unique<EventMeleeEquipWeapon>(), "Equip");
            VisualScripting::Trigger& onUnequip = MakeTrigger(std::make_unique<EventMeleeUnequipWeapon>(), "Unequip");
            Step();
            std::shared_ptr<MeleeWeapon> sword = MakeWeapon(ComboTree{});
            auto plain = std::make_shared<PlainWeapon>();
            plain->SetId(Engine::IdString("stick"));

            Equip(hero, sword);
            EXPECT_EQ(journal, (std::vector<std::string>{"Hero"}));
            Equip(hero, sword);
            EXPECT_EQ(journal.size(), 1u) << "equipping an equipped weapon raises nothing";
            Equip(hero, plain);
            EXPECT_EQ(journal.size(), 2u) << "any kind of weapon counts";
            hero.Combat().Unequip(sword, Common::Args(&hero.GetGameObject()));
            EXPECT_EQ(journal.size(), 3u);

            // Both calls below are real changes, since the stick is still equipped and the sword
            // is not. Either trigger, if still subscribed, would raise the count to 4.
            onEquip.SetEnabled(false);
            onUnequip.SetEnabled(false);
            hero.Combat().Unequip(plain, Common::Args(&hero.GetGameObject()));
            Equip(hero, sword);
            EXPECT_EQ(journal.size(), 3u) << "disabled triggers are unsubscribed";
        }

        TEST_F(MeleeEventTest, InputExecuteRunsForConsumedPressesOfItsKey)
        {
            Characters::Character& hero = MakePlayer();
            TestStance& stance = MakeStance(hero);
            auto event = std::make_unique<EventMeleeOnInputExecute>();
            event->SetKey(MeleeKey::B);
            VisualScripting::Trigger& trigger = MakeTrigger(std::move(event));
            Step();

            stance.InputExecute(MeleeKey::A);
            Step();
            stance.InputExecute(MeleeKey::B);
            // Covers two cases at once: the A press was consumed by the Step() before and dropped
            // for its key, while the B press is still buffered.
            EXPECT_TRUE(journal.empty()) << "a press runs nothing until it is consumed";
            Step();
            EXPECT_EQ(journal, (std::vector<std::string>{"Hero"}));

            trigger.SetEnabled(false);
            stance.InputExecute(MeleeKey::B);
            Step();
            EXPECT_EQ(journal.size(), 1u);
        }

        // The journal is read once, after both presses were consumed, so its single entry means
        // that one of the two was filtered out by key.
        TEST_F(MeleeEventTest, InputChargeRunsForConsumedPressesOfItsKey)
        {
            Characters::Character& hero = MakePlayer();
            TestStance& stance = MakeStance(hero);
            auto event = std::make_unique<EventMeleeOnInputCharge>();
            event->SetKey(MeleeKey::B);
            VisualScripting::Trigger& trigger = MakeTrigger(std::move(event));
            Step();

            stance.InputCharge(MeleeKey::A);
            Step();
            stance.InputCharge(MeleeKey::B);
            Step();
            EXPECT_EQ(journal, (std::vector<std::string>{"Hero"})) << "only the B press runs it";

            trigger.SetEnabled(false);
            stance.InputCharge(MeleeKey::B);
            Step();
            EXPECT_EQ(journal.size(), 1u);
        }

        TEST_F(MeleeEventTest, InputEventsRequestTheStance)
        {
            Characters::Character& hero = MakePlayer();
            MakeTrigger(std::make_unique<EventMeleeOnInputExecute>());
            Step();
            // Nobody called MakeStance here, so a stance found on the hero was requested by the
            // trigger's event. The event has no key set either, and answers a press of A.
            MeleeStance* stance = hero.Combat().GetStance<MeleeStance>();
            ASSERT_NE(stance, nullptr);
            stance->InputExecute(MeleeKey::A);
            Step();
            EXPECT_EQ(journal, (std::vector<std::string>{"Hero"}));
        }

        // Two triggers on one object must both run for a single command. The noted name is that of
        // the object carried by the command, not of the victim that receives it.
        TEST_F(MeleeEventTest, MeleeHitRunsEveryTriggerWithTheAttacker)
        {
            Engine::GameObject& attacker = scene.CreateGameObject("Attacker");
            Engine::GameObject& victim = scene.CreateGameObject("Victim");
            VisualScripting::InstructionList::Items first;
            first.push_back(std::make_unique<InstructionNoteTarget>(journal));
            VisualScripting::InstructionList::Items second;
            second.push_back(std::make_unique<InstructionNoteTarget>(journal));
            victim.AddComponent<VisualScripting::Trigger>(std::make_unique<EventMeleeHit>(),
                                                           VisualScripting::InstructionList(std::move(first)));
            victim.AddComponent<VisualScripting::Trigger>(std::make_unique<EventMeleeHit>(),
                                                           VisualScripting::InstructionList(std::move(second)));
            Step();

            VisualScripting::Trigger::SendCommand(&victim, VisualScripting::TriggerCommand("on-other", &attacker));
            EXPECT_TRUE(journal.empty()) << "other commands are ignored";
            // No Step() follows, so the triggers must run within SendCommand itself.
            VisualScripting::Trigger::SendCommand(&victim,
                                                  VisualScripting::TriggerCommand(EventMeleeHit::COMMAND_HIT(), &attacker));
            EXPECT_EQ(journal, (std::vector<std::string>{"Attacker", "Attacker"}));
            // Pins the command's text, so a changed constant fails here even though sender and
            // event would still agree with each other.
            EXPECT_EQ(EventMeleeHit::COMMAND_HIT(), Engine::PropertyName("on-melee-hit"));
            EXPECT_TRUE(EventMeleeHit().RequiresCollider());
        }
    }
}
