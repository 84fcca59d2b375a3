#include "Engine/Core/Random.h"

#include <algorithm>

namespace Engine
{
    namespace
    {
        constexpr uint64_t MULTIPLIER = 6364136223846793005ull;
        // The stream PCG32's reference demo selects with sequence 54, so that its published outputs
        // for seed 42 pin this implementation.
        constexpr uint64_t INCREMENT = (54ull << 1u) | 1u;
    }

    void Random::Seed(uint64_t seed)
    {
        m_State = 0;
        NextUInt32();
        m_State += seed;
        NextUInt32();
    }

    uint32_t Random::NextUInt32()
    {
        uint64_t previous = m_State;
        m_State = previous * MULTIPLIER + INCREMENT;
        auto shifted = static_cast<uint32_t>(((previous >> 18u) ^ previous) >> 27u);
        auto rotation = static_cast<uint32_t>(previous >> 59u);
        return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
    }

    int32_t Random::Range(int32_t lo, int32_t hi)
    {
        if (lo >= hi) return lo;
        // The span fits in 32 bits even from INT32_MIN to INT32_MAX.
        auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo));
        // A power-of-two span divides 2^32: nothing is rejected and the remainder is a mask, the same
        // numbers without the two divisions (shuffles of two children draw these all the time).
        if ((span & (span - 1u)) == 0u)
            return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(NextUInt32() & (span - 1u)));
        uint32_t threshold = (0u - span) % span;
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

    Random& Random::Shared()
    {
        static Random instance(0);
        return instance;
    }
}
