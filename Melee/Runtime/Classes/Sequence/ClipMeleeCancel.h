#pragma once

#include "Framework/Sequences/Clip.h"

namespace Veltrane::Runtime::Melee
{
    // The span in which the skill may not be cancelled. Default start 0.20000002 (one step above the
    // float nearest 0.2, as authored data has it), length 0.5.
    class ClipMeleeCancel : public Common::Clip
    {
    public:
        static constexpr float DEFAULT_TIME = 0.20000002f;
        static constexpr float DEFAULT_DURATION = 0.5f;

        ClipMeleeCancel() : Clip(DEFAULT_TIME, DEFAULT_DURATION) {}
        explicit ClipMeleeCancel(float time) : Clip(time, 0.0f) {}
        ClipMeleeCancel(float time, float duration) : Clip(time, duration) {}
    };
}
