#pragma once

#include "Framework/Sequences/Clip.h"

namespace Veltrane::Runtime::Melee
{
    // The moment after which root motion may move the attacker. Default 0.3.
    class ClipMeleeRootMotionPosition : public Common::Clip
    {
    public:
        static constexpr float DEFAULT_TIME = 0.3f;

        ClipMeleeRootMotionPosition() : Clip(DEFAULT_TIME, 0.0f) {}
        explicit ClipMeleeRootMotionPosition(float time) : Clip(time, 0.0f) {}
    };
}
