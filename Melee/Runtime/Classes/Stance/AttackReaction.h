#pragma once

#include "Melee/Runtime/Classes/Stance/TAttackState.h"

#include "Framework/Combat/Reaction.h"
#include "Framework/Common/Args.h"

#include <memory>

namespace Veltrane::Runtime::Melee
{
    // Reacting to a blow: the combat component plays a hit reaction, and the state lasts until the
    // reaction's gesture starts fading out.
    class AttackReaction : public TAttackState
    {
    public:
        using TAttackState::TAttackState;

        void WhenEnter(Characters::TStateMachine& stateMachine) override;
        void WhenExit(Characters::TStateMachine& stateMachine) override;
        void WhenUpdate(Characters::TStateMachine& stateMachine) override;

        MeleePhase Phase() const override { return MeleePhase::Reaction; }
        // Succeeds from the reaction's cancel time on.
        bool TryToCancel() override;
        void ForceCancel() override;

        float StartTime() const { return m_StartTime; }
        const Common::Args& Args() const { return m_Args; }
        // The reaction this state played last, kept when a later entry plays none.
        const std::shared_ptr<Characters::IReaction>& CurrentReaction() const { return m_CurrentReaction; }
        float CurrentDuration() const { return m_CurrentDuration; }
        float CancelTime() const { return m_CancelTime; }

    private:
        float m_StartTime = 0.0f;
        Common::Args m_Args;
        std::shared_ptr<Characters::IReaction> m_CurrentReaction;
        float m_CurrentDuration = 0.0f;
        float m_CancelTime = 0.0f;
    };
}
