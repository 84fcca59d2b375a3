#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine
{
    // Round half to even ("banker's rounding"): 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2. The sign of a
    // zero result follows the input (-0.5 -> -0). Written out rather than left to the current floating
    // point rounding mode. NaN and infinities come back unchanged.
    inline double RoundToEven(double value)
    {
        if (!std::isfinite(value)) return value;
        double whole = 0.0;
        // modf splits exactly and keeps the sign on both parts.
        double fraction = std::fabs(std::modf(value, &whole));
        double away = whole + std::copysign(1.0, value);
        if (fraction < 0.5) return whole;
        if (fraction > 0.5) return away;
        return std::fmod(whole, 2.0) == 0.0 ? whole : away;
    }

    inline float RoundToEven(float value)
    {
        if (!std::isfinite(value)) return value;
        float whole = 0.0f;
        float fraction = std::fabs(std::modf(value, &whole));
        float away = whole + std::copysign(1.0f, value);
        if (fraction < 0.5f) return whole;
        if (fraction > 0.5f) return away;
        return std::fmod(whole, 2.0f) == 0.0f ? whole : away;
    }

    // The project's one conversion from floating point to int32: truncation toward zero, saturating at
    // the int32 limits, with NaN giving 0. A plain static_cast is undefined outside the range, so every
    // double or float that becomes an int goes through here.
    inline int32_t SaturateToInt32(double value)
    {
        if (std::isnan(value)) return 0;
        if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
        if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(value);
    }

    // Every float is exact as a double.
    inline int32_t SaturateToInt32(float value) { return SaturateToInt32(static_cast<double>(value)); }
}
