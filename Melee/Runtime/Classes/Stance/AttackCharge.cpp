/*
 * Runs the charge from the moment it is held until it is released or dropped. Entering notes the
 * time, takes the release rule from the combo item, makes the character busy and starts the charge
 * pose; each update then reads the input and falls back to none when the charge cannot go on.
 * Leaving frees the character and stops the pose, with a timing that depends on whether a skill
 * follows.
 */
#include "Melee/Runtime/Classes/Stance/AttackCharge.h"

#include "Melee/Runtime/Classes/Combos/ComboTree.h"
#include "Melee/Runtime/Classes/Stance/Attacks.h"
#include "Melee/Runtime/Classes/Stance/Input.h"
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Characters/Character.h"

namespace Veltrane::Runtime::Melee
{
    void AttackCharge::WhenEnter(Characters::TStateMachine& stateMachine)
    {
        TAttackState::WhenEnter(stateMachine);
        m_StartTime = CurrentTime();

        const ComboTree* combos = Attacks().Combos().get();
        // Without a tree or an item for the charge id, auto release is off and the zero timeout is
        // not consulted.
        const ComboItem* item = combos ? combos->Get(Attacks().ChargeId()) : nullptr;
        m_AutoRelease = item ? item->AutoRelease() : false;
        m_Timeout = item ? item->GetTimeout(Attacks().MeleeStance().Args()) : 0.0f;

        Characters::Character& character = GetCharacter();
        character.Combat().Guard().Lower();
        character.Busy().MakeAllBusy();

        const Skill* skill = ChargeSkill().get();
        // Remembered for WhenExit, which stops the layer only if this entry put a pose on it.
        m_HasState = skill && skill->ChargeState().IsValid(&character);
        if (m_HasState)
        {
            Characters::StateSettings settings;
            settings.Delay = DELAY;
            settings.Speed = 1.0f;
            settings.Weight = 1.0f;
            settings.TransitionIn = skill->TransitionIn();
            settings.TransitionOut = skill->TransitionOut();
            character.States().SetState(skill->ChargeState(), skill->ChargeLayer(), Characters::BlendMode::Blend, settings);
        }

        // Comes last because a press already queued may change the state from here, and WhenExit
        // relies on m_HasState.
        ReadInput();
    }

    void AttackCharge::WhenExit(Characters::TStateMachine& stateMachine)
    {
        TAttackState::WhenExit(stateMachine);
        Characters::Character& character = GetCharacter();
        character.Busy().MakeAllAvailable();

        // Read after the transition that leaves the charge: a release has set the released item.
        const std::shared_ptr<Skill> next = Melee::Attacks::SkillOf(Attacks().Combos().get(), Attacks().ComboId());
        const Skill* skill = ChargeSkill().get();
        if (!skill || character.States().IsAvailable(skill->ChargeLayer())) return;

        // If the next skill has a transition in of 0.2, the pose is stopped after 0.2 with no fade
        // of its own; with no next skill it waits MIN_CHARGE_DURATION and uses its own transition
        // out.
        const float delay = next ? next->TransitionIn() : Melee::Attacks::MIN_CHARGE_DURATION;
        const float transitionOut = next ? 0.0f : skill->TransitionOut();
        if (m_HasState) character.States().Stop(skill->ChargeLayer(), delay, transitionOut);
    }

    void AttackCharge::WhenUpdate(Characters::TStateMachine& stateMachine)
    {
        TAttackState::WhenUpdate(stateMachine);
        if (!ReadInput()) Attacks().ToNone();
    }

    bool AttackCharge::ReadInput()
    {
        Melee::Input& input = Attacks().Input();
        // The timed release is entered as an execute of the charge key, so it takes the same path
        // as a real one. With a start at 10 and a timeout of 1.5, the first read at 11.5 or later
        // issues it.
        if (m_AutoRelease && CurrentTime() - m_StartTime >= m_Timeout) input.InputExecute(input.ChargeKey());
        if (input.HasChargeInQueue()) return UpdateCharge(Attacks().ChargeId());
        if (!input.HasExecuteInQueue()) return true;
        return UpdateExecute(Attacks().ChargeId(), Attacks().ComboId());
    }

    bool AttackCharge::TryToCancel()
    {
        Attacks().ToNone();
        return true;
    }

    void AttackCharge::ForceCancel() { Attacks().ToNone(); }
}
