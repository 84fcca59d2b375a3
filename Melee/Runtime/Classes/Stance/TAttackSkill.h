#pragma once

#include "Melee/Runtime/Classes/Stance/TAttackState.h"

#include <memory>

namespace Veltrane::Runtime::Melee
{
    class Attacks;

    // The attack state that plays one skill, the machine's ComboSkill. The machine makes it through a
    // SkillStateFactory given to the stance, so that the machine runs with whichever skill state the
    // stance was built with (tests give their own).
    class TAttackSkill : public TAttackState
    {
    public:
        using TAttackState::TAttackState;

        // The current attack forgets which objects its strikes have reached.
        virtual void ClearHits() = 0;
    };

    using SkillStateFactory = std::unique_ptr<TAttackSkill> (*)(Attacks& attacks);
}
