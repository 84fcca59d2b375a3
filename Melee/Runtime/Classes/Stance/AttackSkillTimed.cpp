#include "Melee/Runtime/Classes/Stance/AttackSkillTimed.h"

#include "Melee/Runtime/Classes/Stance/Attacks.h"
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Characters/Character.h"

#include "Engine/Tasks/Recycler.h"

#include <algorithm>

namespace Veltrane::Runtime::Melee
{
    std::unique_ptr<TAttackSkill> AttackSkillTimed::Create(Melee::Attacks& attacks)
    {
        return std::make_unique<AttackSkillTimed>(attacks);
    }

    void AttackSkillTimed::WhenEnter(Characters::TStateMachine& stateMachine)
    {
        TAttackSkill::WhenEnter(stateMachine);
        m_PreviousPhase = NO_PHASE;
        Prepare();
        RunSkill();
    }

    void AttackSkillTimed::Prepare()
    {
        m_StartTime = CurrentTime();
        // A new flag per attack: it is also what tells this attack from a later one.
        m_Cancel = Engine::MakeRecycled<CancelMeleeSequence>();
        m_Args = Attacks().MeleeStance().Args();

        Characters::Character& character = GetCharacter();
        character.Combat().Guard().Lower();
        character.Busy().MakeAllBusy();

        const Skill* skill = ComboSkill().get();
        if (!skill)
        {
            m_Speed = AttackSpeed();
            m_Duration = AttackDuration();
            return;
        }
        character.Motion().SetGravityInfluence(GRAVITY_INFLUENCE_KEY, skill->Gravity());
        character.Combat().Poise().Reset(skill->GetPoiseArmor(m_Args));
        m_Speed = skill->GetSpeed(m_Args);
        m_Duration = skill->GetDuration(m_Speed, m_Args);
    }

    bool AttackSkillTimed::RunSkill()
    {
        // Held for the call: the start list may play another skill, which re-enters this state and
        // replaces the members (the running skill included) in the middle of the run.
        const std::shared_ptr<Skill> skill = ComboSkill();
        const std::shared_ptr<CancelMeleeSequence> cancel = m_Cancel;
        const Common::Args args = m_Args;
        if (!skill) return IsAttack(cancel);
        const float length = skill->Animation() ? skill->Animation()->Length() : 0.0f;
        skill->Run(GetCharacter(), length, m_Speed, cancel, args);
        return IsAttack(cancel);
    }

    void AttackSkillTimed::WhenExit(Characters::TStateMachine& stateMachine)
    {
        TAttackSkill::WhenExit(stateMachine);
        Finish();
    }

    void AttackSkillTimed::Finish()
    {
        Characters::Character& character = GetCharacter();
        character.Busy().MakeAllAvailable();
        character.Motion().RemoveGravityInfluence(GRAVITY_INFLUENCE_KEY);
        // Held for the call: the finish list may play another skill, which enters this state again
        // with a new skill and flag before the stop returns; this stop must raise only its own flag.
        const std::shared_ptr<Skill> skill = ComboSkill();
        const std::shared_ptr<CancelMeleeSequence> cancel = m_Cancel;
        const Common::Args args = m_Args;
        // Raised first when there is no skill to raise it, so the attack reads as over.
        if (cancel && !skill) cancel->SetIsCancelled(true);
        if (skill) skill->Stop(character, cancel, args);
    }

    float AttackSkillTimed::ElapsedRatio() const
    {
        const float total = m_Duration.Total();
        return total > 0.0f ? (CurrentTime() - m_StartTime) / total : 1.0f;
    }

    MeleePhase AttackSkillTimed::Phase() const
    {
        const Skill* skill = ComboSkill().get();
        if (!skill) return MeleePhase::None;
        const float elapsed = CurrentTime() - m_StartTime;
        const float t = ElapsedRatio();
        const AttackRatio ratio = skill->GetPhasesDilatedRatios(m_Speed);
        if (ratio.Strike() <= 0.0f && ratio.Recovery() <= 0.0f) return t <= 1.0f ? MeleePhase::Anticipation : MeleePhase::None;
        if (t <= ratio.Anticipation()) return MeleePhase::Anticipation;
        if (t <= ratio.Anticipation() + ratio.Strike()) return MeleePhase::Strike;
        // The attack ends one transition-out before its clip does, but never before its strike ends.
        const float end = std::max(m_Duration.Total() - skill->TransitionOut(), m_Duration.Anticipation() + m_Duration.Strike());
        if (elapsed < end) return MeleePhase::Recovery;
        return MeleePhase::None;
    }

    bool AttackSkillTimed::CanCancel() const
    {
        const Skill* skill = ComboSkill().get();
        return !skill || skill->CanCancel(ElapsedRatio(), m_Speed);
    }

    void AttackSkillTimed::WhenUpdate(Characters::TStateMachine& stateMachine)
    {
        TAttackSkill::WhenUpdate(stateMachine);
        const MeleePhase phase = Phase();
        if (phase != m_PreviousPhase)
        {
            m_PreviousPhase = phase;
            Characters::Character& character = GetCharacter();
            const Characters::AnimationClip* clip = ComboSkill() ? ComboSkill()->Animation().get() : nullptr;
            switch (phase)
            {
                case MeleePhase::None: Attacks().ToNone(); return;
                case MeleePhase::Strike: character.Gestures().SetSpeed(clip, m_Speed.Strike()); return;
                case MeleePhase::Recovery: character.Gestures().SetSpeed(clip, m_Speed.Recovery()); break;
                default: return;
            }
        }
        if (phase == MeleePhase::Recovery && CanCancel()) ReadInputFromCombo();
    }

    bool AttackSkillTimed::TryToCancel()
    {
        if (!CanCancel()) return false;
        Attacks().ToNone();
        return true;
    }

    void AttackSkillTimed::ForceCancel() { Attacks().ToNone(); }
}
