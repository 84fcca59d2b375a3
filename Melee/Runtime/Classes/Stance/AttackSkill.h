#pragma once

#include "Melee/Runtime/Classes/Stance/AttackSkillTimed.h"
#include "Melee/Runtime/Classes/Striker/StrikeOutput.h"

#include "Melee/Runtime/Classes/Utilities/Easing.h"

#include "Framework/Common/Args.h"
#include "Framework/Common/Location.h"

#include "Engine/Events/Event.h"
#include "Engine/Scene/Ref.h"

#include <algorithm>
#include <cstdint>
#include <memory>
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

        bool HasHit(int32_t instanceId) const
        {
            return std::find(m_HitsBuffer.begin(), m_HitsBuffer.end(), instanceId) != m_HitsBuffer.end();
        }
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
        // Instance ids of the objects this attack has struck: a few, so a flat list, whose capacity
        // serves the attacks after it.
        std::vector<int32_t> m_HitsBuffer;
        // Scene components: read through Ref, since a striker may be destroyed while listed.
        std::vector<Engine::Ref<Striker>> m_Strikers;

        // The lists of one walk over the strikers (a sweep, a strike's begin or stop), kept from attack
        // to attack so that a warm walk allocates nothing. A walk that hooks start on this state while
        // another one runs takes the next set.
        struct WalkBuffers
        {
            std::vector<Engine::Ref<Striker>> Strikers;
            std::vector<StrikeOutput> Frame;
            std::vector<Striker*> Found;
        };
        // Lends the next set for one walk, emptied again (capacity kept) when the walk ends, so that
        // no striker is held past it.
        class WalkLease
        {
        public:
            explicit WalkLease(AttackSkill& state);
            ~WalkLease();
            WalkLease(const WalkLease&) = delete;
            WalkLease& operator=(const WalkLease&) = delete;
            WalkBuffers& Buffers;

        private:
            size_t& m_Depth;
        };
        // Copies the strikers into the lease's list, which the walk reads: scene code may change the
        // state's own list meanwhile.
        std::vector<Engine::Ref<Striker>>& CopyStrikers(WalkLease& lease) const;
        std::vector<std::unique_ptr<WalkBuffers>> m_WalkBuffers;
        size_t m_WalkDepth = 0;
    };
}
