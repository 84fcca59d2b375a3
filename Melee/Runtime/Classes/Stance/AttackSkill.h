#pragma once

#include "Melee/Runtime/Classes/Stance/AttackSkillTimed.h"
#include "Melee/Runtime/Classes/Striker/StrikeOutput.h"

#include "Framework/Common/Args.h"

#include "Engine/Events/Event.h"
#include "Engine/Scene/Ref.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Veltrane::Runtime::Melee
{
    class Attacks;
    class Striker;

    // The attack state that plays one skill: derives its phases from the time since entering, sweeps
    // the weapon's strikers through the strike phase and dispatches every object they touch once per
    // attack, and reads the buffer in the cancellable part of recovery so that combos chain. The
    // clock, the skill's run and the cancel test are the timed state's, which it grows from: whoever
    // holds the machine's skill state as the timed one keeps seeing the same attack.
    class AttackSkill : public AttackSkillTimed
    {
    public:
        using AttackSkillTimed::AttackSkillTimed;

        static std::unique_ptr<TAttackSkill> Create(Melee::Attacks& attacks);

        void WhenEnter(Characters::TStateMachine& stateMachine) override;
        void WhenExit(Characters::TStateMachine& stateMachine) override;
        void WhenUpdate(Characters::TStateMachine& stateMachine) override;

        void ClearHits() override { m_HitsBuffer.clear(); }

        bool HasHit(int32_t instanceId) const { return m_HitsBuffer.count(instanceId) != 0; }
        size_t StrikerCount() const { return m_Strikers.size(); }

        Engine::Event<> EventAnticipation;
        Engine::Event<> EventStrike;
        Engine::Event<> EventRecovery;

    private:
        // The phase found by no update yet.
        static constexpr MeleePhase NO_PHASE = static_cast<MeleePhase>(0);

        // Elapsed time over the whole attack; 1 when the attack has no length.
        float ElapsedRatio() const;

        void UpdateMotion(float t);
        void EnterStrike();
        void EnterRecovery();
        void StopStrikers();
        void Sweep();
        void Dispatch(const StrikeOutput& output);

        MeleePhase m_PreviousPhase = NO_PHASE;
        // The stance's context as it was when the attack began.
        Common::Args m_Args;
        std::unordered_set<int32_t> m_HitsBuffer;
        // Scene components: read through Ref, since a striker may be destroyed while listed.
        std::vector<Engine::Ref<Striker>> m_Strikers;
    };
}
