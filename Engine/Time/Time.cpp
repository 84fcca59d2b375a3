/*
 * Holds the one clock behind the static Time functions. Advance moves it a frame at a time, adding
 * the raw delta to the unscaled sum and the scaled delta to the game sum; the readers return what
 * the last step left.
 */
#include "Engine/Time/Time.h"

#include "Engine/Core/Errors.h"

#include <cmath>

namespace Engine
{
    namespace
    {
        struct Clock
        {
            // Sums are kept in double so long runs do not drift; readers get 32-bit floats.
            double Game = 0.0;
            double Unscaled = 0.0;
            float Delta = 0.0f;
            float UnscaledDelta = 0.0f;
            float Scale = 1.0f;
            int64_t Frame = 0;
        };

        Clock& State()
        {
            static Clock clock;
            return clock;
        }
    }

    float Time::GameTime() { return static_cast<float>(State().Game); }
    float Time::DeltaTime() { return State().Delta; }
    float Time::UnscaledTime() { return static_cast<float>(State().Unscaled); }
    float Time::UnscaledDeltaTime() { return State().UnscaledDelta; }
    int64_t Time::FrameCount() { return State().Frame; }
    float Time::TimeScale() { return State().Scale; }

    // Any mode other than UnscaledTime reads game time.
    float Time::Current(TimeMode mode)
    {
        return mode == TimeMode::UnscaledTime ? UnscaledTime() : GameTime();
    }

    float Time::Delta(TimeMode mode)
    {
        return mode == TimeMode::UnscaledTime ? UnscaledDeltaTime() : DeltaTime();
    }

    void Time::SetTimeScale(float scale)
    {
        // Written as a negated comparison so that NaN is refused too. Zero is accepted and freezes
        // game time.
        if (!(scale >= 0.0f) || std::isinf(scale)) throw ArgumentOutOfRange("scale", "Time scale must be finite and not negative");
        State().Scale = scale;
    }

    // Also puts the time scale back to 1.
    void Time::Reset() { State() = Clock{}; }

    void Time::Advance(float unscaledDelta)
    {
        Clock& clock = State();
        clock.Frame += 1;
        clock.UnscaledDelta = unscaledDelta;
        // With a scale of 0.5, a delta of 0.02 adds 0.02 to unscaled time and 0.01 to game time.
        clock.Delta = unscaledDelta * clock.Scale;
        clock.Unscaled += clock.UnscaledDelta;
        clock.Game += clock.Delta;
    }
}
