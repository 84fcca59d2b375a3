#pragma once

#include "Framework/Sequences/Clip.h"

namespace Veltrane::Runtime::Melee
{
    // The moment after which root motion may turn the attacker. Default 0.3.
    class ClipMeleeRootMotionRotation : public Common::Clip
    {
    public:
        static constexpr float DEFAULT_TIME = 0.3f;

        ClipMeleeRootMotionRotation() : Clip(DEFAULT_TIME, 0.0f) {}
        explicit ClipMeleeRootMotionRotation(float time) : Clip(time, 0.0f) {}
    };
}
