#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Engine
{
    // The clock a character, skill, shield or routine counts in.
    enum class TimeMode : int32_t
    {
        GameTime = 0,
        UnscaledTime = 1,
    };
    VELTRANE_ENUM(TimeMode, {{TimeMode::GameTime, "GameTime"}, {TimeMode::UnscaledTime, "UnscaledTime"}})

    // Frame time. Values are constant within a frame and change only when the scene steps.
    class Time
    {
    public:
        // Scaled game time since the scene began, and its delta for this frame.
        static float GameTime();
        static float DeltaTime();
        // Real time since the scene began, unaffected by the time scale, and its delta.
        static float UnscaledTime();
        static float UnscaledDeltaTime();

        static float Current(TimeMode mode);
        static float Delta(TimeMode mode);

        static int64_t FrameCount();

        // The time scale applies from the next frame's delta on. Negative scales are refused.
        static float TimeScale();
        static void SetTimeScale(float scale);

        // Called by the scene: back to zero, and one frame forward.
        static void Reset();
        static void Advance(float unscaledDelta);
    };
}
