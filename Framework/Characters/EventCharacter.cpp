/*
 * Ties a scripting event to one character for as long as its trigger is enabled. The four trigger
 * callbacks run the base event's part first and then go through Subscribe and Unsubscribe, which
 * share m_Subscribed as the record of who holds the subscription.
 */
#include "Framework/Characters/EventCharacter.h"

#include "Framework/Characters/Character.h"
#include "Framework/VisualScripting/Trigger.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Characters
{
    TEventCharacter::TEventCharacter() : m_Character(Common::GetGameObjectPlayer::Create()) {}

    void TEventCharacter::OnEnable(VisualScripting::Trigger& trigger)
    {
        Event::OnEnable(trigger);
        Subscribe(trigger);
    }

    void TEventCharacter::OnStart(VisualScripting::Trigger& trigger)
    {
        Event::OnStart(trigger);
        Unsubscribe(trigger);
        Subscribe(trigger);
    }

    void TEventCharacter::OnDisable(VisualScripting::Trigger& trigger)
    {
        Event::OnDisable(trigger);
        Unsubscribe(trigger);
    }

    void TEventCharacter::OnDestroy(VisualScripting::Trigger& trigger)
    {
        Event::OnDestroy(trigger);
        Unsubscribe(trigger);
    }

    void TEventCharacter::Subscribe(VisualScripting::Trigger& trigger)
    {
        // Never two subscriptions at once: a second enable first lets go of the first character.
        Unsubscribe(trigger);
        Engine::GameObject* object = m_Character.Get(Common::Args(&trigger.GetGameObject()));
        Character* character = object ? object->GetComponent<Character>() : nullptr;
        if (!character) return;
        // Remembered before the hook runs, so SubscribedCharacter already answers inside
        // WhenEnabled.
        m_Subscribed = Engine::Ref<Character>(character);
        WhenEnabled(trigger, *character);
    }

    void TEventCharacter::Unsubscribe(VisualScripting::Trigger& trigger)
    {
        Character* character = m_Subscribed.Get();
        // Cleared before the hook, so a disable followed by a destroy calls WhenDisabled once: the
        // second pass finds no character.
        m_Subscribed.Reset();
        if (character) WhenDisabled(trigger, *character);
    }

    void TEventCharacter::Serialize(Engine::Archive& ar) { ar("m_Character", m_Character); }
}
