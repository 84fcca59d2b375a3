#pragma once

#include "Melee/Runtime/Classes/Stance/MeleeKey.h"

#include "Framework/Characters/EventCharacter.h"
#include "Framework/VisualScripting/Event.h"

#include "Engine/Core/PropertyName.h"
#include "Engine/Events/Event.h"
#include "Engine/Scene/Ref.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    // Base of the melee character events: keeps the character last handed to a hook, whose object
    // is the target of every run, and the one subscription token.
    class TEventMeleeCharacter : public Characters::TEventCharacter
    {
    public:
        // The character last handed to the enable or disable hook, or null.
        Characters::Character* CachedCharacter() const { return m_CachedCharacter.Get(); }

    protected:
        // Runs the trigger with the cached character's object as target.
        void RunTrigger(VisualScripting::Trigger& trigger) const;

        Engine::Ref<Characters::Character> m_CachedCharacter;
        Engine::EventToken m_Token = 0;
    };

    // Runs on every equip of the character, whatever the weapon's kind.
    class EventMeleeEquipWeapon : public TEventMeleeCharacter
    {
    protected:
        void WhenEnabled(VisualScripting::Trigger& trigger, Characters::Character& character) override;
        void WhenDisabled(VisualScripting::Trigger& trigger, Characters::Character& character) override;
    };

    // Runs on every unequip of the character, whatever the weapon's kind.
    class EventMeleeUnequipWeapon : public TEventMeleeCharacter
    {
    protected:
        void WhenEnabled(VisualScripting::Trigger& trigger, Characters::Character& character) override;
        void WhenDisabled(VisualScripting::Trigger& trigger, Characters::Character& character) override;
    };

    // Runs when the stance consumes a charge press of m_Key, as the execute event does for its
    // presses. Stored field: m_Key (A).
    class EventMeleeOnInputCharge : public TEventMeleeCharacter
    {
    public:
        void Serialize(Engine::Archive& ar) override;
        void SetKey(MeleeKey key) { m_Key = key; }

    protected:
        void WhenEnabled(VisualScripting::Trigger& trigger, Characters::Character& character) override;
        void WhenDisabled(VisualScripting::Trigger& trigger, Characters::Character& character) override;

    private:
        MeleeKey m_Key = MeleeKey::A;
    };

    // Runs when the stance consumes an execute press of m_Key. Stored field: m_Key (A).
    class EventMeleeOnInputExecute : public TEventMeleeCharacter
    {
    public:
        void Serialize(Engine::Archive& ar) override;
        void SetKey(MeleeKey key) { m_Key = key; }

    protected:
        void WhenEnabled(VisualScripting::Trigger& trigger, Characters::Character& character) override;
        void WhenDisabled(VisualScripting::Trigger& trigger, Characters::Character& character) override;

    private:
        MeleeKey m_Key = MeleeKey::A;
    };

    // Runs when a melee strike reaches the trigger's object, with the attacker as target.
    class EventMeleeHit : public VisualScripting::Event
    {
    public:
        static const Engine::PropertyName& COMMAND_HIT();

        // Strikes only reach objects with colliders.
        bool RequiresCollider() const override { return true; }
        void OnReceiveCommand(VisualScripting::Trigger& trigger, const VisualScripting::TriggerCommand& command) override;
    };
}
