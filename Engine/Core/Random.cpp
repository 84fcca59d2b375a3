#include "Engine/Core/Random.h"

#include <algorithm>

namespace Engine
{
    // Constant-initialised, so it is ready before any static constructor draws from it.
    constinit Random Random::s_Shared{0};

    int32_t Random::RangeRejecting(int32_t lo, uint32_t span)
    {
        const uint32_t threshold = (0u - span) % span;
        uint32_t draw = NextUInt32();
        while (draw < threshold) draw = NextUInt32();
        return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw % span));
    }

    float Random::Range(float lo, float hi)
    {
        float value = lo + (hi - lo) * Value();
        // Rounding in the sum may step just past a bound.
        return std::clamp(value, std::min(lo, hi), std::max(lo, hi));
    }

    float Random::Value() { return static_cast<float>(NextUInt32() >> 8u) / 16777215.0f; }
}
