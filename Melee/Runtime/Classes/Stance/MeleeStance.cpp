/*
 * Connects a character to the melee input buffer and the attack state machine. Enabling resets
 * both and subscribes to target changes and consumed presses; each update then advances the
 * machine, whose states take presses from the buffer, and the stance passes those on as its own
 * events. Skills, reactions and blows from outside skip the buffer and change the machine's state
 * directly.
 */
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"

#include "Melee/Runtime/Classes/Stance/AttackSkill.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Characters/Character.h"

#include "Engine/Core/Errors.h"

namespace Veltrane::Runtime::Melee
{
    MeleeStance::MeleeStance() : MeleeStance(&AttackSkill::Create) {}

    MeleeStance::MeleeStance(SkillStateFactory skillState) : m_Input(*this), m_Attacks(*this, m_Input, skillState) {}

    // Nothing to unsubscribe from the character here: the character's combat state owns the stance
    // and its target event is gone by now; the character's disable has removed the handler.
    MeleeStance::~MeleeStance() = default;

    float MeleeStance::Now() const
    {
        const Characters::Character* character = GetCharacter();
        if (!character) throw Engine::InvalidOperation("the melee stance has no character yet");
        return character->Time();
    }

    Engine::GameObject* MeleeStance::PrimaryTarget() const
    {
        const Characters::Character* character = GetCharacter();
        return character ? character->Combat().Targets().Primary() : nullptr;
    }

    void MeleeStance::OnEnable(Characters::Character& character)
    {
        if (IsEnabled()) return;
        TStance::OnEnable(character);
        // A later enable keeps the same context object, so changes made to it through MutableArgs
        // survive a disable.
        if (!m_HasArgs)
        {
            m_Args = Common::Args(&character.GetGameObject(), character.Combat().Targets().Primary());
            m_HasArgs = true;
        }

        // The idle state reads the buffer on entering, before the buffer is cleared.
        m_Attacks.ForceCancel();
        m_Attacks.ToNone();
        m_Input.Cancel();

        Engine::Event<Engine::GameObject*>& changeTarget = character.Combat().Targets().EventChangeTarget;
        // Dropping the old token first keeps a single target handler, so one change of target
        // updates the context once.
        changeTarget.Unsubscribe(m_TargetToken);
        m_TargetToken = changeTarget.Subscribe([this](Engine::GameObject* target) { m_Args.ChangeTarget(target); });
        // The forwarding starts only after ToNone, so a leftover press that idle consumes during
        // the enable raises no stance event.
        m_UseChargeToken = m_Input.EventUseCharge.Subscribe([this](MeleeKey key) { EventInputCharge.Invoke(key); });
        m_UseExecuteToken = m_Input.EventUseExecute.Subscribe([this](MeleeKey key) { EventInputExecute.Invoke(key); });
    }

    void MeleeStance::OnDisable(Characters::Character& character)
    {
        // The running attack and the buffered presses are left as they are; the next enable
        // cancels and clears them.
        TStance::OnDisable(character);
        character.Combat().Targets().EventChangeTarget.Unsubscribe(m_TargetToken);
        m_Input.EventUseCharge.Unsubscribe(m_UseChargeToken);
        m_Input.EventUseExecute.Unsubscribe(m_UseExecuteToken);
    }

    void MeleeStance::OnUpdate() { m_Attacks.Update(); }

    void MeleeStance::PlaySkill(std::shared_ptr<MeleeWeapon> weapon, std::shared_ptr<Skill> skill, Engine::GameObject* target)
    {
        if (!skill) return;
        m_Attacks.ToSkill(std::move(weapon), std::move(skill), target);
        // Presses still pending from before the call are dropped, so they cannot chain out of the
        // skill just started.
        m_Input.Cancel();
    }

    void MeleeStance::PlayReaction(Engine::GameObject* from, const Characters::HitReactionInput& input,
                                   std::shared_ptr<Characters::IReaction> withReaction)
    {
        m_Attacks.ToReact(from, std::move(withReaction), input);
    }

    void MeleeStance::ForceCancel()
    {
        m_Attacks.ForceCancel();
        m_Input.Cancel();
    }

    void MeleeStance::TryToCancel()
    {
        m_LastCancelSuccessful = m_Attacks.TryToCancel();
        // A refused cancel keeps the pending presses, so the attack that goes on can still be
        // followed by them.
        if (m_LastCancelSuccessful) m_Input.Cancel();
    }

    void MeleeStance::Hit(Characters::Character& attacker, const Characters::HitReactionInput& input, const Skill& skill)
    {
        if (skill.SyncReaction()) return;
        Characters::Character* victim = GetCharacter();
        if (!victim) return;
        // The victim is self and the attacker is the target, so the skill's poise damage is
        // evaluated from the victim's side.
        const Common::Args args(&victim->GetGameObject(), &attacker.GetGameObject());

        const MeleePhase phase = CurrentPhase();
        // Charge is left out: a blow during a charge leads straight to the reaction. The
        // short-circuit below also means that poise is only damaged in these three phases.
        const bool attacking =
            phase == MeleePhase::Anticipation || phase == MeleePhase::Strike || phase == MeleePhase::Recovery;
        // Poise armour: while it holds, the blow does not interrupt the attack.
        if (attacking && !victim->Combat().Poise().Damage(skill.GetPoiseDamage(args))) return;

        m_Attacks.ToReact(&attacker.GetGameObject(), nullptr, input);
    }
}
