#pragma once

#include "Melee/Runtime/Classes/Stance/TAttackState.h"

namespace Veltrane::Runtime::Melee
{
    // Holding a charge item: the charge skill's charge pose plays on its layer while the machine
    // waits for the release (an execute press, or the item's own once its timeout has passed).
    class AttackCharge : public TAttackState
    {
    public:
        // Before the charge pose starts, so that a quick tap never shows it.
        static constexpr float DELAY = 0.15f;

        using TAttackState::TAttackState;

        void WhenEnter(Characters::TStateMachine& stateMachine) override;
        void WhenExit(Characters::TStateMachine& stateMachine) override;
        void WhenUpdate(Characters::TStateMachine& stateMachine) override;

        MeleePhase Phase() const override { return MeleePhase::Charge; }
        bool TryToCancel() override;
        void ForceCancel() override;

        bool HasState() const { return m_HasState; }
        float StartTime() const { return m_StartTime; }
        bool AutoRelease() const { return m_AutoRelease; }
        float Timeout() const { return m_Timeout; }

    private:
        // Answers whether the charge goes on: false for a charge press that matched nothing.
        bool ReadInput();

        bool m_HasState = false;
        float m_StartTime = 0.0f;
        bool m_AutoRelease = false;
        float m_Timeout = 0.0f;
    };
}
