#pragma once

#include "Melee/Runtime/Classes/Stance/Attacks.h"
#include "Melee/Runtime/Classes/Stance/Input.h"
#include "Melee/Runtime/Classes/Stance/MeleeKey.h"
#include "Melee/Runtime/Classes/Stance/MeleePhase.h"
#include "Melee/Runtime/Classes/Stance/TAttackSkill.h"

#include "Framework/Combat/CombatRecords.h"
#include "Framework/Combat/Reaction.h"
#include "Framework/Combat/Stance.h"
#include "Framework/Common/Args.h"

#include "Engine/Core/IdString.h"
#include "Engine/Events/Event.h"
#include "Engine/Scene/GameObject.h"

#include <memory>

namespace Veltrane::Runtime::Characters
{
    class Character;
}

namespace Veltrane::Runtime::Melee
{
    class MeleeWeapon;
    class Skill;

    // The melee combat mode of a character: its input buffer and attack state machine. The combat
    // component makes it on the first request (Combat::RequestStance<MeleeStance>()), enables it
    // with the character and updates it once per late frame, which advances the attack state.
    //
    // Its invocation context (self: the character; target: its primary combat target, followed as it
    // changes) is made on the first enable and kept for the stance's life.
    //
    // EventInputCharge and EventInputExecute report presses when the attack state machine consumes
    // them, inside the late update that consumes them.
    class MeleeStance : public Characters::TStance
    {
    public:
        // Identifies the stance in the combat component's table: the text hash of "Melee".
        static inline const Engine::IdString ID{"Melee"};

        // With the default skill state, AttackSkill.
        MeleeStance();
        explicit MeleeStance(SkillStateFactory skillState);
        ~MeleeStance() override;

        Engine::IdString Id() const override { return ID; }

        // Framework hooks. A second enable without a disable in between does nothing; an enable
        // cancels what the machine was doing, returns it to idle and clears the buffer.
        void OnEnable(Characters::Character& character) override;
        void OnDisable(Characters::Character& character) override;
        void OnUpdate() override;

        void InputCharge(MeleeKey key) { m_Input.InputCharge(key); }
        void InputExecute(MeleeKey key) { m_Input.InputExecute(key); }

        // Plays a skill at once, outside any combo, and clears the buffer. Nothing happens without a
        // skill; the weapon and the target may be none.
        void PlaySkill(std::shared_ptr<MeleeWeapon> weapon, std::shared_ptr<Skill> skill, Engine::GameObject* target);
        // Enters the reaction state; the buffer is left alone.
        void PlayReaction(Engine::GameObject* from, const Characters::HitReactionInput& input,
                          std::shared_ptr<Characters::IReaction> withReaction);
        void ForceCancel();
        // Cancels when the current state allows it, clearing the buffer then; the answer goes to
        // LastCancelSuccessful.
        void TryToCancel();
        void ResetHitsBuffer() { m_Attacks.ResetHitsBuffer(); }

        // The victim side of a strike: an attacking victim's poise takes the skill's poise damage
        // and, while it holds, the attack goes on; otherwise the victim reacts (the combat component
        // chooses the reaction). A skill with a sync reaction has made the victim react already.
        void Hit(Characters::Character& attacker, const Characters::HitReactionInput& input, const Skill& skill);

        MeleePhase CurrentPhase() const { return m_Attacks.Phase(); }
        float BufferWindow() const { return m_Input.BufferWindow(); }
        void SetBufferWindow(float seconds) { m_Input.SetBufferWindow(seconds); }
        bool LastCancelSuccessful() const { return m_LastCancelSuccessful; }
        // Empty until the first enable.
        const Common::Args& Args() const { return m_Args; }
        Common::Args& MutableArgs() { return m_Args; }

        Melee::Input& Input() { return m_Input; }
        const Melee::Input& Input() const { return m_Input; }
        Melee::Attacks& Attacks() { return m_Attacks; }
        const Melee::Attacks& Attacks() const { return m_Attacks; }

        // Now on the character's clock. An Engine::InvalidOperation before the stance has a character.
        float Now() const;
        // The character's primary combat target, or null.
        Engine::GameObject* PrimaryTarget() const;

        Engine::Event<MeleeKey> EventInputCharge;
        Engine::Event<MeleeKey> EventInputExecute;

    private:
        // Declared in this order: the machine is given the buffer.
        Melee::Input m_Input;
        Melee::Attacks m_Attacks;
        bool m_LastCancelSuccessful = false;
        Common::Args m_Args;
        bool m_HasArgs = false;

        Engine::EventToken m_TargetToken = 0;
        Engine::EventToken m_UseChargeToken = 0;
        Engine::EventToken m_UseExecuteToken = 0;
    };
}
