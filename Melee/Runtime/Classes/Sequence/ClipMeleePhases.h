#pragma once

#include "Framework/Sequences/Clip.h"

namespace Veltrane::Runtime::Melee
{
    // Where anticipation ends (its start) and how long the strike lasts (its length); the rest of the
    // animation is recovery. Default (0.3, 0.3).
    class ClipMeleePhases : public Common::Clip
    {
    public:
        static constexpr float DEFAULT_TIME = 0.3f;
        static constexpr float DEFAULT_DURATION = 0.3f;
        // A strike always lasts a little.
        static constexpr float MIN_DURATION = 0.01f;

        ClipMeleePhases() : Clip(DEFAULT_TIME, DEFAULT_DURATION) {}
        ClipMeleePhases(float time, float duration) : Clip(time, duration) {}

        float MinDuration() const override { return MIN_DURATION; }
    };
}
