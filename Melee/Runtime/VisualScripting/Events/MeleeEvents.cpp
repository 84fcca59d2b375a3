/*
 * Turns what happens to a character in combat into trigger runs. Enabling a character event caches
 * the character and subscribes a callback to its combat component or melee stance, with the token
 * kept in m_Token; disabling hands that token back and zeroes it. The callbacks go through
 * RunTrigger, which targets the cached character's object. There is room for one token, so an
 * enable needs its disable before the next enable. The hit event subscribes to nothing and reacts
 * to a named command instead.
 */
#include "Melee/Runtime/VisualScripting/Events/MeleeEvents.h"

#include "Melee/Runtime/Classes/Stance/MeleeStance.h"

#include "Framework/Characters/Character.h"
#include "Framework/Combat/Combat.h"
#include "Framework/Combat/Weapon.h"
#include "Framework/VisualScripting/Trigger.h"
#include "Framework/VisualScripting/TriggerCommand.h"

#include "Engine/Serialization/Archive.h"

#include <memory>

namespace Veltrane::Runtime::Melee
{
    void TEventMeleeCharacter::RunTrigger(VisualScripting::Trigger& trigger) const
    {
        // The cached reference may be empty by now; the trigger then still runs, with a null
        // target.
        Characters::Character* character = m_CachedCharacter.Get();
        trigger.Run(character ? &character->GetGameObject() : nullptr);
    }

    void EventMeleeEquipWeapon::WhenEnabled(VisualScripting::Trigger& trigger, Characters::Character& character)
    {
        m_CachedCharacter = &character;
        // The callback looks the trigger up through this Ref at each equip and does nothing once
        // it is gone, where a plain pointer would dangle.
        Engine::Ref<VisualScripting::Trigger> owner(&trigger);
        m_Token = character.Combat().EventEquip.Subscribe(
            [this, owner](const std::shared_ptr<Characters::TWeapon>&, Engine::GameObject*)
            {
                if (VisualScripting::Trigger* live = owner.Get()) RunTrigger(*live);
            });
    }

    void EventMeleeEquipWeapon::WhenDisabled(VisualScripting::Trigger&, Characters::Character& character)
    {
        m_CachedCharacter = &character;
        // The token belongs to this event of the character given to WhenEnabled, so the same
        // character must come back here.
        character.Combat().EventEquip.Unsubscribe(m_Token);
        m_Token = 0;
    }

    void EventMeleeUnequipWeapon::WhenEnabled(VisualScripting::Trigger& trigger, Characters::Character& character)
    {
        m_CachedCharacter = &character;
        Engine::Ref<VisualScripting::Trigger> owner(&trigger);
        m_Token = character.Combat().EventUnequip.Subscribe(
            [this, owner](const std::shared_ptr<Characters::TWeapon>&, Engine::GameObject*)
            {
                if (VisualScripting::Trigger* live = owner.Get()) RunTrigger(*live);
            });
    }

    void EventMeleeUnequipWeapon::WhenDisabled(VisualScripting::Trigger&, Characters::Character& character)
    {
        m_CachedCharacter = &character;
        character.Combat().EventUnequip.Unsubscribe(m_Token);
        m_Token = 0;
    }

    void EventMeleeOnInputCharge::Serialize(Engine::Archive& ar)
    {
        TEventCharacter::Serialize(ar);
        ar("m_Key", m_Key);
    }

    void EventMeleeOnInputCharge::WhenEnabled(VisualScripting::Trigger& trigger, Characters::Character& character)
    {
        m_CachedCharacter = &character;
        Engine::Ref<VisualScripting::Trigger> owner(&trigger);
        // Requests the stance instead of looking it up, because the subscription needs one to
        // attach to.
        MeleeStance& stance = character.Combat().RequestStance<MeleeStance>();
        m_Token = stance.EventInputCharge.Subscribe(
            [this, owner](MeleeKey key)
            {
                // Presses of other keys arrive here too. The key is compared at each press, so
                // SetKey also takes effect on a live subscription.
                if (key != m_Key) return;
                if (VisualScripting::Trigger* live = owner.Get()) RunTrigger(*live);
            });
    }

    void EventMeleeOnInputCharge::WhenDisabled(VisualScripting::Trigger&, Characters::Character& character)
    {
        m_CachedCharacter = &character;
        // Only looks the stance up: with none present there is nothing to unsubscribe from, and
        // clearing the token is enough.
        if (MeleeStance* stance = character.Combat().GetStance<MeleeStance>())
            stance->EventInputCharge.Unsubscribe(m_Token);
        m_Token = 0;
    }

    void EventMeleeOnInputExecute::Serialize(Engine::Archive& ar)
    {
        TEventCharacter::Serialize(ar);
        ar("m_Key", m_Key);
    }

    void EventMeleeOnInputExecute::WhenEnabled(VisualScripting::Trigger& trigger, Characters::Character& character)
    {
        m_CachedCharacter = &character;
        Engine::Ref<VisualScripting::Trigger> owner(&trigger);
        MeleeStance& stance = character.Combat().RequestStance<MeleeStance>();
        m_Token = stance.EventInputExecute.Subscribe(
            [this, owner](MeleeKey key)
            {
                if (key != m_Key) return;
                if (VisualScripting::Trigger* live = owner.Get()) RunTrigger(*live);
            });
    }

    void EventMeleeOnInputExecute::WhenDisabled(VisualScripting::Trigger&, Characters::Character& character)
    {
        m_CachedCharacter = &character;
        if (MeleeStance* stance = character.Combat().GetStance<MeleeStance>())
            stance->EventInputExecute.Unsubscribe(m_Token);
        m_Token = 0;
    }

    const Engine::PropertyName& EventMeleeHit::COMMAND_HIT()
    {
        // Built on the first call and shared afterwards, so callers do not depend on the
        // initialisation order of statics.
        static const Engine::PropertyName name("on-melee-hit");
        return name;
    }

    void EventMeleeHit::OnReceiveCommand(VisualScripting::Trigger& trigger, const VisualScripting::TriggerCommand& command)
    {
        // The base sees every command, including those the name check below drops.
        Event::OnReceiveCommand(trigger, command);
        if (command.Name != COMMAND_HIT()) return;
        // The target travels with the command here; no character is cached for this event.
        trigger.Run(command.Target.Get());
    }
}
