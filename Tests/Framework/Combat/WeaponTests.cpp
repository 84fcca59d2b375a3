/*
 * Drives equipping, unequipping and dodging on a hero and compares what happened with a journal of
 * text lines. Event subscribers and the weapons' instruction lists write to that one journal, so
 * its order shows the order of events and hooks. Equip and Unequip change the weapon list and
 * raise their event at once, then return a task that lasts as long as the weapon's own run. Step
 * moves the clock on by frames, which is what lets a waiting task finish. Tests clear the journal
 * after their setup so that only the calls under test are compared.
 */
#include "Tests/Framework/Characters/CharacterFixture.h"

#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/InstructionList.h"

#include "Engine/Core/Log.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Engine/Tasks/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Characters::Testing
{
    namespace
    {
        // A coroutine of its own, so that Run below can be a plain function that does its noting
        // before the wait begins. The seconds are taken by value and stay valid while it is
        // suspended.
        Engine::Task WaitFor(float seconds) { co_await Engine::WaitSeconds(seconds); }

        // Waits, then notes that it ran.
        class WaitInstruction : public VisualScripting::Instruction
        {
        public:
            WaitInstruction(float seconds, std::vector<std::string>& journal, std::string note)
                : m_Seconds(seconds), m_Journal(&journal), m_Note(std::move(note))
            {
            }

            Engine::Task Run(Common::Args) override
            {
                // The note is written at the call, ahead of the wait, so a journal line marks the
                // start of a run and not its end.
                m_Journal->push_back(m_Note);
                return WaitFor(m_Seconds);
            }

        private:
            float m_Seconds;
            // Not owned. The journal belongs to the fixture and has to outlive the weapons whose
            // lists hold this instruction.
            std::vector<std::string>* m_Journal;
            std::string m_Note;
        };

        // Notes the character it finds among its ancestors when it awakes.
        class CharacterFinder : public Engine::Component
        {
        public:
            Character* Found = nullptr;
            void Serialize(Engine::Archive&) override {}

        protected:
            // The search happens once, at awakening, so an object must already hang under the
            // character by then or Found stays null.
            void Awake() override { Found = GetGameObject().GetComponentInParent<Character>(); }
        };

        class ThrowingWeapon : public TestWeapon
        {
        public:
            using TestWeapon::TestWeapon;
            // Not a coroutine, so the exception leaves the call itself and is not stored in a
            // returned task. Equip has to turn it into a faulted task.
            Engine::Task RunOnEquip(Character&, Common::Args) override { throw std::runtime_error("no sheath"); }
        };

        class WeaponTest : public CharacterFixture
        {
        protected:
            void SetUp() override
            {
                hero = &MakeCharacter();
                // Subscribed before a test adds its own handlers, so this line comes first in the
                // journal. The model name is added only when there is a model: "equip sword"
                // without one, "equip axe with Axe" with one.
                hero->Combat().EventEquip.Subscribe([this](const std::shared_ptr<TWeapon>& weapon, Engine::GameObject* model) {
                    journal.push_back("equip " + weapon->Id().String() + (model ? " with " + model->Name() : ""));
                });
                hero->Combat().EventUnequip.Subscribe([this](const std::shared_ptr<TWeapon>& weapon, Engine::GameObject* model) {
                    journal.push_back("unequip " + weapon->Id().String() + (model ? " with " + model->Name() : ""));
                });
            }

            // Builds a weapon whose two hooks each leave a note and then wait for the given
            // seconds. With a wait of zero the task is complete when the call returns, so no Step
            // is needed.
            std::shared_ptr<TestWeapon> WeaponWaiting(const std::string& id, float equipWait, float unequipWait)
            {
                auto weapon = std::make_shared<TestWeapon>(id);
                weapon->MutableOnEquip().Add(std::make_unique<WaitInstruction>(equipWait, journal, "on-equip " + id));
                weapon->MutableOnUnequip().Add(std::make_unique<WaitInstruction>(unequipWait, journal, "on-unequip " + id));
                return weapon;
            }

            Common::Args Self() const { return Common::Args(&hero->GetGameObject()); }

            Character* hero = nullptr;
        };

        TEST_F(WeaponTest, EquipAndUnequipFinishAfterTheWeaponsOwnRunsAndRaiseTheirEventsAfterTheChange)
        {
            // Waits are given in whole frames so that the number of steps to completion is exact:
            // four for equipping, two for unequipping.
            auto sword = WeaponWaiting("sword", 4 * FRAME, 2 * FRAME);
            sword->MakesMunition = true;
            // Runs inside the event, after the fixture's handler, and asks whether the weapon is
            // already in the list at that moment.
            hero->Combat().EventEquip.Subscribe([this](const std::shared_ptr<TWeapon>& weapon, Engine::GameObject*) {
                journal.push_back(hero->Combat().IsEquipped(weapon.get()) ? "listed" : "not listed");
            });

            Engine::Task equip = hero->Combat().Equip(sword, nullptr, Self());
            // No Step has happened yet: the change, the event and the start of the hook all take
            // place inside the call, and only the wait is left.
            EXPECT_EQ(journal, (std::vector<std::string>{"equip sword", "listed", "on-equip sword"}));
            EXPECT_FALSE(equip.IsCompleted());
            ASSERT_EQ(hero->Combat().Weapons().size(), 1u);
            ASSERT_NE(hero->Combat().Weapons()[0].Munition, nullptr);
            EXPECT_EQ(hero->Combat().Weapons()[0].Munition->ToString(), "test munition");
            // Three of the four frames have passed, so the task must still be running; the next
            // single step completes it.
            Step(3);
            EXPECT_FALSE(equip.IsCompleted());
            Step();
            EXPECT_TRUE(equip.IsCompletedSuccessfully());

            journal.clear();
            Engine::Task unequip = hero->Combat().Unequip(sword, Self());
            EXPECT_EQ(journal, (std::vector<std::string>{"unequip sword", "on-unequip sword"}));
            // The weapon is gone from the list while its unequip run is still waiting, so code
            // that looks at the list during that time no longer finds it.
            EXPECT_FALSE(hero->Combat().IsEquipped(sword.get()));
            EXPECT_TRUE(hero->Combat().Weapons().empty()) << "the munition went with it";
            EXPECT_FALSE(unequip.IsCompleted());
            Step(2);
            EXPECT_TRUE(unequip.IsCompletedSuccessfully());
        }

        TEST_F(WeaponTest, EquippingAnEquippedWeaponOrUnequippingAMissingOneDoesNothing)
        {
            auto sword = WeaponWaiting("sword", 0.0f, 0.0f);
            // Another asset with the same identifier is the same weapon.
            auto sameId = WeaponWaiting("sword", 0.0f, 0.0f);
            // Never equipped, so it stands for a weapon that is missing from the list.
            auto shield = WeaponWaiting("shield", 0.0f, 0.0f);
            hero->Combat().Equip(sword, nullptr, Self());
            // Drops the lines of the first equip; any line found later comes from a call that
            // should have done nothing.
            journal.clear();

            struct Case
            {
                const char* name;
                std::function<Engine::Task()> call;
            };
            // The calls are kept as functions so that each one runs inside the loop, just before
            // its own checks.
            const Case cases[] = {
                {"re-equip", [&] { return hero->Combat().Equip(sword, nullptr, Self()); }},
                {"equip another asset with the same id", [&] { return hero->Combat().Equip(sameId, nullptr, Self()); }},
                {"equip none", [&] { return hero->Combat().Equip(nullptr, nullptr, Self()); }},
                {"unequip a weapon not equipped", [&] { return hero->Combat().Unequip(shield, Self()); }},
                {"unequip none", [&] { return hero->Combat().Unequip(nullptr, Self()); }},
            };
            for (const Case& c : cases)
            {
                Engine::Task task = c.call();
                // A call with nothing to do still answers a finished, successful task, so callers
                // can await it without testing for null or a missing weapon.
                EXPECT_TRUE(task.IsCompletedSuccessfully()) << c.name;
                EXPECT_TRUE(journal.empty()) << c.name;
                EXPECT_EQ(hero->Combat().Weapons().size(), 1u) << c.name;
            }
            // Unequipping by another asset with the same identifier removes the equipped one.
            hero->Combat().Unequip(sameId, Self());
            EXPECT_EQ(journal, (std::vector<std::string>{"unequip sword", "on-unequip sword"}));
        }

        TEST_F(WeaponTest, WeaponsKeepTheirEquipOrderAndAreToldApartByAssetWithoutIdentifier)
        {
            // Two weapons without an identifier. Comparing identifiers would make them the same
            // weapon, and the second equip would then be ignored.
            auto first = std::make_shared<TestWeapon>();
            auto second = std::make_shared<TestWeapon>();
            auto third = std::make_shared<TestWeapon>("third");
            for (const auto& weapon : {first, second, third}) hero->Combat().Equip(weapon, nullptr, Self());
            ASSERT_EQ(hero->Combat().Weapons().size(), 3u);
            EXPECT_EQ(hero->Combat().Weapons()[0].Asset, first);
            EXPECT_EQ(hero->Combat().Weapons()[1].Asset, second);
            EXPECT_EQ(hero->Combat().Weapons()[2].Asset, third);
            // Taking out the middle one shows that the match is by asset: the first weapon, which
            // also lacks an identifier, stays equipped.
            hero->Combat().Unequip(second, Self());
            EXPECT_TRUE(hero->Combat().IsEquipped(first.get()));
            EXPECT_FALSE(hero->Combat().IsEquipped(second.get()));
        }

        TEST_F(WeaponTest, AGivenModelIsKeptAndAPropCopiedForTheWeaponIsDestroyedAtUnequip)
        {
            Engine::TypeRegistry::Instance().Register<CharacterFinder, Engine::Component>("Tests.CharacterFinder");
            Engine::GameObject& hand = scene.CreateGameObject("HandRight", &hero->GetGameObject());
            Engine::GameObject& given = scene.CreateGameObject("GivenSword");
            Engine::GameObject& templates = scene.CreateGameObject("Templates");
            Engine::GameObject& axeTemplate = scene.CreateGameObject("Axe", &templates);
            // The template stands outside the hero, so a finder can meet the character only in a
            // copy that hangs under the hero's hand.
            scene.CreateGameObject("Blade", &axeTemplate).AddComponent<CharacterFinder>();
            // The template is switched off, yet the copy is expected to be active further down, so
            // the copy must not simply keep this state.
            axeTemplate.SetActive(false);

            auto sword = std::make_shared<TestWeapon>("sword");
            hero->Combat().Equip(sword, &given, Self());
            EXPECT_EQ(hero->Combat().GetModel(sword.get()), &given);
            hero->Combat().Unequip(sword, Self());
            // A destroyed object may live on until the next step, so the frame is run before
            // checking that the given model was left alone.
            Step();
            EXPECT_TRUE(given.IsAlive()) << "a given instance is not the combat component's to destroy";

            auto axe = std::make_shared<TestWeapon>("axe");
            // The template's path in the scene, the bone to hang it from, then the local position
            // and rotation of the copy.
            axe->SetModel({"Templates/Axe", "HandRight", {0.0f, 0.5f, 0.0f}, {0.0f, 90.0f, 0.0f}});
            journal.clear();
            hero->Combat().Equip(axe, nullptr, Self());
            Engine::GameObject* prop = hero->Combat().GetModel(axe.get());
            ASSERT_NE(prop, nullptr);
            // The model must be a copy, as unequipping destroys it and the template has to serve
            // the next weapon.
            ASSERT_NE(prop, &axeTemplate);
            EXPECT_EQ(prop->Name(), "Axe");
            EXPECT_EQ(prop->Parent(), &hand);
            EXPECT_TRUE(prop->ActiveInHierarchy());
            EXPECT_EQ(prop->GetTransform().LocalPosition(), Engine::Vector3(0.0f, 0.5f, 0.0f));
            ASSERT_NE(prop->FindChild("Blade"), nullptr);
            EXPECT_EQ(prop->FindChild("Blade")->GetComponent<CharacterFinder>()->Found, hero)
                << "what the prop carries awakes on the character";
            EXPECT_EQ(journal, (std::vector<std::string>{"equip axe with Axe"}));

            // Taken before unequipping because the raw pointer cannot be used once the object is
            // gone. After the call the handle still reaches an object that is no longer alive;
            // after one more step it reads as null.
            Engine::Ref<Engine::GameObject> handle(prop);
            hero->Combat().Unequip(axe, Self());
            EXPECT_EQ(journal.back(), "unequip axe with Axe") << "the event still sees the prop";
            EXPECT_FALSE(handle->IsAlive());
            Step();
            EXPECT_TRUE(handle.IsNull());
            EXPECT_TRUE(axeTemplate.IsAlive());

            // A bone that is not there hangs the prop on the character itself.
            auto club = std::make_shared<TestWeapon>("club");
            // The hero has no "Tail", and the same template is used a second time, after the first
            // copy was destroyed.
            club->SetModel({"Templates/Axe", "Tail", {}, {}});
            hero->Combat().Equip(club, nullptr, Self());
            EXPECT_EQ(hero->Combat().GetModel(club.get())->Parent(), &hero->GetGameObject());

            // A template that is not in the scene: equipped without a prop, and said so.
            Engine::LogCapture log;
            auto staff = std::make_shared<TestWeapon>("staff");
            staff->SetModel({"Templates/Staff", "", {}, {}});
            // A missing prop does not stop the equip: the weapon is listed, its model is null and
            // the task succeeds. The log entry is the only sign of the problem.
            EXPECT_TRUE(hero->Combat().Equip(staff, nullptr, Self()).IsCompletedSuccessfully());
            EXPECT_TRUE(hero->Combat().IsEquipped(staff.get()));
            EXPECT_EQ(hero->Combat().GetModel(staff.get()), nullptr);
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "m_Model/m_Prop"));
        }

        TEST_F(WeaponTest, AnErrorInTheWeaponsHookFaultsTheEquipTask)
        {
            auto cursed = std::make_shared<ThrowingWeapon>("cursed");
            Engine::Task task = hero->Combat().Equip(cursed, nullptr, Self());
            // The error is held by the task and does not come out of Equip, so a caller that drops
            // the task will not notice it. The weapon is not taken back out of the list either.
            EXPECT_TRUE(task.IsFaulted());
            EXPECT_TRUE(hero->Combat().IsEquipped(cursed.get())) << "the change happened before the hook";
        }

        TEST_F(WeaponTest, ADodgeRunsTheOnDodgeListsOfTheEquippedWeaponsInOrder)
        {
            auto sword = std::make_shared<TestWeapon>("sword");
            auto shield = std::make_shared<TestWeapon>("shield");
            sword->MutableOnDodge().Add(std::make_unique<WaitInstruction>(0.0f, journal, "dodge sword"));
            shield->MutableOnDodge().Add(std::make_unique<WaitInstruction>(0.0f, journal, "dodge shield"));
            hero->Combat().Equip(sword, nullptr, Self());
            hero->Combat().Equip(shield, nullptr, Self());
            // Created before the journal is cleared and used as the self of the dodge args below.
            Engine::GameObject& attacker = scene.CreateGameObject("Attacker");
            journal.clear();
            hero->Dash().EventDodge.Subscribe([this](const Common::Args& args) {
                journal.push_back("event from " + args.Self()->Name());
            });

            // The args reach the event as they were given: self is the attacker and the target is
            // the hero who dodges. The event comes first, then the weapons' lists in equip order.
            hero->Dash().OnDodge(Common::Args(&attacker, &hero->GetGameObject()));
            EXPECT_EQ(journal, (std::vector<std::string>{"event from Attacker", "dodge sword", "dodge shield"}));
            EXPECT_EQ(hero->Dash().DodgeCount(), 1);
            EXPECT_EQ(hero->RecordTexts("Dash"), (std::vector<std::string>{"Dodge from Attacker"}));
        }

        TEST_F(WeaponTest, TheDodgeWindowIsHalfOpenOnTheCharactersClock)
        {
            EXPECT_FALSE(hero->Dash().IsDodge());
            // With the start at time 0 the window covers 0 up to, but not including, two frames.
            // It is open at frames 0 and 1 and closed at frame 2.
            hero->Dash().SetDodge(2 * FRAME);
            EXPECT_TRUE(hero->Dash().IsDodge());
            Step();
            EXPECT_TRUE(hero->Dash().IsDodge());
            Step();
            EXPECT_FALSE(hero->Dash().IsDodge());
            // A length of zero makes an empty window, closed even at the moment it is set.
            hero->Dash().SetDodge(0.0f);
            EXPECT_FALSE(hero->Dash().IsDodge());
        }
    }
}
