/*
 * Blends between two values along a selectable curve. Ease clamps the time, Curve reshapes it, and
 * the result scales the distance from start to end: QuadIn from 10 to 20 at 0.5 gives 12.5.
 */
#include "Melee/Runtime/Classes/Utilities/Easing.h"

#include "Engine/Core/Errors.h"

#include <algorithm>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // Expects t already in [0, 1]; each curve maps 0 to 0 and 1 to 1.
        float Curve(Easing easing, float t)
        {
            switch (easing)
            {
                case Easing::Linear: return t;
                case Easing::QuadIn: return t * t;
                case Easing::QuadOut: return t * (2.0f - t);
                // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
                case Easing::QuadInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
                case Easing::CubicIn: return t * t * t;
                case Easing::CubicOut:
                {
                    const float u = 1.0f - t;
                    return 1.0f - u * u * u;
                }
                case Easing::CubicInOut:
                {
                    if (t < 0.5f) return 4.0f * t * t * t;
                    const float u = 1.0f - t;
                    return 1.0f - 4.0f * u * u * u;
                }
            }
            throw Engine::ArgumentOutOfRange("easing");
        }
    }

    float Ease(Easing easing, float from, float to, float t)
    {
        // NaN becomes 0, like every other clamp of a ratio here.
        const float clamped = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
        return from + (to - from) * Curve(easing, clamped);
    }
}
