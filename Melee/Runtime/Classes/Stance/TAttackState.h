#pragma once

#include "Melee/Runtime/Classes/Stance/MeleePhase.h"

#include "Framework/Characters/StateMachine.h"

#include <cstdint>
#include <memory>

namespace Veltrane::Runtime::Characters
{
    class Character;
}

namespace Veltrane::Runtime::Melee
{
    class Attacks;
    class Skill;

    // A state of the attack state machine: idle, charge, skill or reaction.
    //
    // Virtual operations in slot order: WhenEnter, WhenExit, WhenUpdate (the framework state's),
    // Phase, TryToCancel, ForceCancel. Every state's own WhenEnter starts with this base's, which
    // copies the machine's charge and combo skills as they were when the state was entered.
    class TAttackState : public Characters::TState
    {
    public:
        // The key under which attack and reaction states set the character's gravity influence.
        static constexpr int32_t GRAVITY_INFLUENCE_KEY = 1;

        explicit TAttackState(Melee::Attacks& attacks) : m_Attacks(&attacks) {}

        void WhenEnter(Characters::TStateMachine& stateMachine) override;

        virtual MeleePhase Phase() const = 0;
        // Leaves the state when it may be left now, and answers whether it did.
        virtual bool TryToCancel() = 0;
        virtual void ForceCancel() = 0;

        Melee::Attacks& Attacks() const { return *m_Attacks; }
        const std::shared_ptr<Melee::Skill>& ChargeSkill() const { return m_ChargeSkill; }
        const std::shared_ptr<Melee::Skill>& ComboSkill() const { return m_ComboSkill; }

    protected:
        // Now on the clock of the stance's character.
        float CurrentTime() const;
        Characters::Character& GetCharacter() const;

        // Consumes the pending charge press and tries it against the combo tree of every equipped
        // melee weapon, in the equipped order, from `previousComboId`; a match starts the charge.
        // False when nothing was pending or nothing matched (the press is consumed either way).
        bool UpdateCharge(int32_t previousComboId);
        // Consumes the pending execute press: it first releases the charge item `previousChargeId`
        // of the current tree, else plays the first tap item that follows `previousComboId` in the
        // weapons' trees, else returns the machine to idle. False only when nothing was pending.
        bool UpdateExecute(int32_t previousChargeId, int32_t previousComboId);
        // How idle (and a skill's cancellable recovery) read the buffer: a queued charge press from
        // the machine's combo item, then a queued execute press from it (asked anew).
        void ReadInputFromCombo();

    private:
        // The owner: the states live and die inside their machine.
        Melee::Attacks* m_Attacks;
        std::shared_ptr<Melee::Skill> m_ChargeSkill;
        std::shared_ptr<Melee::Skill> m_ComboSkill;
    };
}
