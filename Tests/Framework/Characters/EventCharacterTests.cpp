/*
 * Checks that a character event stays with the character it subscribed to, even when the player
 * tag moves to another one. A small event writes each subscribe, unsubscribe and heard equip into
 * the fixture's journal, and the tests compare that journal with the expected order while they
 * enable, disable and destroy the trigger that owns the event. Tagging comes before the trigger is
 * made, because adding the trigger already subscribes.
 */
#include "Tests/Framework/Characters/CharacterFixture.h"

#include "Framework/Characters/EventCharacter.h"
#include "Framework/VisualScripting/Trigger.h"

#include "Engine/Events/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Characters::Testing
{
    namespace
    {
        // Listens to the character's equips, as the melee equip event does.
        class EquipEvent : public TEventCharacter
        {
        public:
            explicit EquipEvent(std::vector<std::string>& journal) : m_Journal(&journal) {}

        protected:
            void WhenEnabled(VisualScripting::Trigger&, Character& character) override
            {
                m_Journal->push_back("subscribe " + character.GetGameObject().Name());
                // The token is what WhenDisabled needs to remove this handler again. The handler
                // captures this, so it must be gone from the character before the event is
                // destroyed.
                m_Token = character.Combat().EventEquip.Subscribe(
                    [this](const std::shared_ptr<TWeapon>&, Engine::GameObject*) { m_Journal->push_back("heard equip"); });
            }
            void WhenDisabled(VisualScripting::Trigger&, Character& character) override
            {
                m_Journal->push_back("unsubscribe " + character.GetGameObject().Name());
                character.Combat().EventEquip.Unsubscribe(m_Token);
            }

        private:
            std::vector<std::string>* m_Journal;
            Engine::EventToken m_Token = 0;
        };

        class EventCharacterTest : public CharacterFixture
        {
        protected:
            // The trigger takes ownership of the event, so the raw pointer is taken before the
            // move. It is valid only as long as the trigger lives.
            VisualScripting::Trigger& MakeTrigger()
            {
                auto event = std::make_unique<EquipEvent>(journal);
                event_ = event.get();
                return scene.CreateGameObject("Trigger").AddComponent<VisualScripting::Trigger>(std::move(event));
            }

            static void MakePlayer(Character& character, bool player)
            {
                character.GetGameObject().SetTag(player ? "Player" : "Untagged");
            }

            EquipEvent* event_ = nullptr;
        };

        TEST_F(EventCharacterTest, ItUnsubscribesFromTheCharacterItSubscribedToAfterThePlayerChanged)
        {
            Character& first = MakeCharacter("First");
            Character& second = MakeCharacter("Second");
            MakePlayer(first, true);

            VisualScripting::Trigger& trigger = MakeTrigger();
            EXPECT_EQ(event_->SubscribedCharacter(), &first);
            Step(); // start renews the subscription
            EXPECT_EQ(journal, (std::vector<std::string>{"subscribe First", "unsubscribe First", "subscribe First"}));

            journal.clear();
            // The tag moves while the event is subscribed to First. Disabling must go back to
            // First: looking the player up again would find Second and leave a handler behind on
            // First, which the count of 0 rules out.
            MakePlayer(first, false);
            MakePlayer(second, true);
            trigger.SetEnabled(false);
            EXPECT_EQ(journal, (std::vector<std::string>{"unsubscribe First"}));
            EXPECT_EQ(first.Combat().EventEquip.Count(), 0u);
            EXPECT_EQ(event_->SubscribedCharacter(), nullptr);

            journal.clear();
            trigger.SetEnabled(true);
            EXPECT_EQ(journal, (std::vector<std::string>{"subscribe Second"}));
            // Both characters equip, yet one "heard equip" follows, so only Second has the handler
            // now.
            first.Combat().Equip(std::make_shared<TestWeapon>("a"), nullptr, {});
            second.Combat().Equip(std::make_shared<TestWeapon>("b"), nullptr, {});
            EXPECT_EQ(journal, (std::vector<std::string>{"subscribe Second", "heard equip"}));

            // Destroying the trigger's object lets go of the character too.
            journal.clear();
            // With the tag removed no player can be found, so the release has to work from the
            // remembered character.
            MakePlayer(second, false);
            Engine::Object::Destroy(&trigger.GetGameObject());
            Step();
            EXPECT_EQ(journal, (std::vector<std::string>{"unsubscribe Second"}));
            EXPECT_EQ(second.Combat().EventEquip.Count(), 0u);
        }

        TEST_F(EventCharacterTest, WithoutACharacterNothingIsSubscribed)
        {
            MakeTrigger();
            Step();
            EXPECT_TRUE(journal.empty());
            EXPECT_EQ(event_->SubscribedCharacter(), nullptr);
        }
    }
}
