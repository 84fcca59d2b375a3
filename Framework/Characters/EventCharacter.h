#pragma once

#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/VisualScripting/Event.h"

#include "Engine/Scene/Ref.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::VisualScripting
{
    class Trigger;
}

namespace Veltrane::Runtime::Characters
{
    class Character;

    // Base of the scripting events that listen to one character (equips, consumed presses...).
    //
    // The character is the object of m_Character (an object property, default the player) resolved
    // against the trigger's object. WhenEnabled is called, and the subclass subscribes there, when the
    // trigger is enabled; at start the subscription is renewed (WhenDisabled, then WhenEnabled with
    // the character resolved anew); WhenDisabled is called when the trigger is disabled or destroyed.
    // Neither is called while the property resolves to no character.
    //
    // The base remembers the character it handed to WhenEnabled, and WhenDisabled always receives that
    // same character, never a fresh resolve: when the property now names someone else (the player
    // changed), the subscription is still removed from the character that holds it. Subclasses keep
    // their own subscription tokens.
    class TEventCharacter : public VisualScripting::Event
    {
    public:
        TEventCharacter();

        void OnEnable(VisualScripting::Trigger& trigger) override;
        void OnStart(VisualScripting::Trigger& trigger) override;
        void OnDisable(VisualScripting::Trigger& trigger) override;
        void OnDestroy(VisualScripting::Trigger& trigger) override;

        const Common::PropertyGetGameObject& CharacterProperty() const { return m_Character; }
        void SetCharacterProperty(Common::PropertyGetGameObject property) { m_Character = std::move(property); }

        // The character subscribed to now, or null.
        Character* SubscribedCharacter() const { return m_Subscribed.Get(); }

        // Derived classes call this first for their own fields.
        void Serialize(Engine::Archive& ar) override;

    protected:
        // Hooks, in slot order.
        virtual void WhenEnabled(VisualScripting::Trigger& trigger, Character& character) = 0;
        virtual void WhenDisabled(VisualScripting::Trigger& trigger, Character& character) = 0;

    private:
        void Subscribe(VisualScripting::Trigger& trigger);
        void Unsubscribe(VisualScripting::Trigger& trigger);

        Common::PropertyGetGameObject m_Character;
        Engine::Ref<Character> m_Subscribed;
    };
}
