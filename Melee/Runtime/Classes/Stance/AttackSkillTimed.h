#pragma once

#include "Melee/Runtime/Classes/Sequence/CancelMeleeSequence.h"
#include "Melee/Runtime/Classes/Stance/TAttackSkill.h"
#include "Melee/Runtime/Classes/Utilities/AttackDuration.h"
#include "Melee/Runtime/Classes/Utilities/AttackSpeed.h"

#include "Framework/Common/Args.h"

#include <memory>

namespace Veltrane::Runtime::Melee
{
    class Attacks;

    // The stance's default skill state: plays the skill (its gesture and sequence) and walks its
    // anticipation, strike and recovery phases by the clock, with the skill's speeds and durations,
    // reading the buffer in the cancellable part of recovery so that combos chain. It moves nothing
    // and strikes nothing: it has no strikers, root motion, warping or hits.
    class AttackSkillTimed : public TAttackSkill
    {
    public:
        using TAttackSkill::TAttackSkill;

        static std::unique_ptr<TAttackSkill> Create(Melee::Attacks& attacks);

        void WhenEnter(Characters::TStateMachine& stateMachine) override;
        void WhenExit(Characters::TStateMachine& stateMachine) override;
        void WhenUpdate(Characters::TStateMachine& stateMachine) override;

        // Anticipation, Strike or Recovery from the time since entering; None once the attack is over.
        MeleePhase Phase() const override;
        bool TryToCancel() override;
        void ForceCancel() override;
        // It strikes nothing, so there is nothing to forget.
        void ClearHits() override {}

        // The skill's cancel test at the attack's elapsed ratio.
        bool CanCancel() const;

        float StartTime() const { return m_StartTime; }
        const AttackSpeed& Speed() const { return m_Speed; }
        const AttackDuration& Duration() const { return m_Duration; }
        // The stance's context as it was when the attack began.
        const Common::Args& Args() const { return m_Args; }

    protected:
        // The phase found by no update yet.
        static constexpr MeleePhase NO_PHASE = static_cast<MeleePhase>(0);

        // Elapsed time over the whole attack; 1 when the attack has no length.
        float ElapsedRatio() const;

        // What every skill state does on entering, before the skill runs: the clock, a new flag,
        // the context, guard, limbs, gravity, poise, speeds and durations.
        void Prepare();
        // Runs the skill. False when its start list ended this attack (a cancel, another skill), so
        // the caller must not go on with it.
        bool RunSkill();
        // What every skill state does on leaving: limbs, gravity and the skill's stop.
        void Finish();
        // True while the attack whose flag this is still plays: leaving or restarting the state
        // raises it or replaces it.
        bool IsAttack(const std::shared_ptr<CancelMeleeSequence>& cancel) const
        {
            return cancel && cancel == m_Cancel && !cancel->IsCancelled();
        }
        const std::shared_ptr<CancelMeleeSequence>& Cancel() const { return m_Cancel; }

        MeleePhase m_PreviousPhase = NO_PHASE;

    private:
        float m_StartTime = 0.0f;
        std::shared_ptr<CancelMeleeSequence> m_Cancel;
        AttackDuration m_Duration;
        AttackSpeed m_Speed;
        Common::Args m_Args;
    };
}
