#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Veltrane::Runtime::Melee
{
    // The easing of a carry across a window (motion warping). Stored by name; the numbers are what
    // older data holds, so they never change.
    enum class Easing : int32_t
    {
        Linear = 0,
        QuadIn = 1,
        QuadOut = 2,
        QuadInOut = 3,
        CubicIn = 4,
        CubicOut = 5,
        CubicInOut = 6,
    };
    VELTRANE_ENUM(Easing, {{Easing::Linear, "Linear"},
                           {Easing::QuadIn, "QuadIn"},
                           {Easing::QuadOut, "QuadOut"},
                           {Easing::QuadInOut, "QuadInOut"},
                           {Easing::CubicIn, "CubicIn"},
                           {Easing::CubicOut, "CubicOut"},
                           {Easing::CubicInOut, "CubicInOut"}})

    // The eased value from `from` to `to` at t (t clamped to [0, 1]). A kind no case names is an
    // Engine::ArgumentOutOfRange.
    float Ease(Easing easing, float from, float to, float t);
}
