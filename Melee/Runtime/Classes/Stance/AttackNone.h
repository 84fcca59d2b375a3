#pragma once

#include "Melee/Runtime/Classes/Stance/TAttackState.h"

namespace Veltrane::Runtime::Melee
{
    // Idle: reads the input buffer on entering and in every update, from the roots of the trees.
    class AttackNone : public TAttackState
    {
    public:
        using TAttackState::TAttackState;

        void WhenEnter(Characters::TStateMachine& stateMachine) override;
        void WhenUpdate(Characters::TStateMachine& stateMachine) override;

        MeleePhase Phase() const override { return MeleePhase::None; }
        bool TryToCancel() override { return true; }
        void ForceCancel() override {}
    };
}
