/*
 * Keeps no state of its own: each method runs the base step first, then offers the buffered input
 * to the combos.
 */
#include "Melee/Runtime/Classes/Stance/AttackNone.h"

namespace Veltrane::Runtime::Melee
{
    void AttackNone::WhenEnter(Characters::TStateMachine& stateMachine)
    {
        TAttackState::WhenEnter(stateMachine);
        ReadInputFromCombo();
    }

    void AttackNone::WhenUpdate(Characters::TStateMachine& stateMachine)
    {
        TAttackState::WhenUpdate(stateMachine);
        ReadInputFromCombo();
    }
}
