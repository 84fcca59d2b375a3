#pragma once

#include "Melee/Runtime/Classes/Stance/AttackSkillTimed.h"
#include "Melee/Runtime/Classes/Striker/StrikeOutput.h"

#include "Melee/Runtime/Classes/Utilities/Easing.h"

#include "Framework/Common/Args.h"
#include "Framework/Common/Location.h"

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

        // True until the first update inside the motion-warping window.
        bool StartWarping() const { return m_StartWarping; }
        // True until the final warp step after the window.
        bool FinishWarping() const { return m_FinishWarping; }

    private:
        void UpdateMotion(float t);
        void WarpStep(float t);
        // Carries one character from `start` towards `warp` by `ratio`; nothing without a character.
        static void WarpLocation(Characters::Character* character, const Common::Location& start,
                                 const Common::Location& warp, float ratio);
        // The character of the attack's target object, or null.
        Characters::Character* TargetCharacter() const;
        static void AllowRootMotion(Characters::Character* character);
        // A warped skill with a sync reaction makes its target react as the attack begins.
        void SyncReaction();
        // False when the strike's begin ended the attack.
        bool EnterStrike();
        void EnterRecovery();
        void StopStrikers();
        void Sweep();
        void Dispatch(const StrikeOutput& output);

        bool m_StartWarping = true;
        bool m_FinishWarping = true;
        Common::Location m_StartLocationSelf;
        Common::Location m_StartLocationTarget;
        Easing m_WarpEasing = Easing::Linear;
        Common::Location m_WarpLocationSelf;
        Common::Location m_WarpLocationTarget;
        std::unordered_set<int32_t> m_HitsBuffer;
        // Scene components: read through Ref, since a striker may be destroyed while listed.
        std::vector<Engine::Ref<Striker>> m_Strikers;

        // The lists of one sweep, kept from frame to frame so that a warm sweep allocates nothing. A
        // sweep that a blow's hooks start on this state while another one walks takes the next set.
        struct SweepBuffers
        {
            std::vector<Engine::Ref<Striker>> Strikers;
            std::vector<StrikeOutput> Frame;
        };
        std::vector<std::unique_ptr<SweepBuffers>> m_SweepBuffers;
        size_t m_SweepDepth = 0;
    };
}
