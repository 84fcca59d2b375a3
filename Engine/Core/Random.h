#pragma once

#include <cstdint>

namespace Engine
{
    // A seedable, deterministic source of numbers: PCG32 (XSH RR) written out here, so that one seed
    // gives the same sequence with every compiler and standard library. Not thread-safe; the game loop
    // draws from one thread.
    class Random
    {
    public:
        constexpr explicit Random(uint64_t seed = 0) { Seed(seed); }

        // Restarts the sequence as a new instance with this seed would.
        constexpr void Seed(uint64_t seed)
        {
            m_State = 0;
            NextUInt32();
            m_State += seed;
            NextUInt32();
        }

        // Inline, with Range's power-of-two path: shuffles draw them every time a composite starts.
        constexpr uint32_t NextUInt32()
        {
            const uint64_t previous = m_State;
            m_State = previous * MULTIPLIER + INCREMENT;
            const auto shifted = static_cast<uint32_t>(((previous >> 18u) ^ previous) >> 27u);
            const auto rotation = static_cast<uint32_t>(previous >> 59u);
            return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
        }
        // Uniform in [lo, hi); lo >= hi answers lo. Unbiased: draws that would favour low values are
        // rejected and redrawn.
        int32_t Range(int32_t lo, int32_t hi)
        {
            if (lo >= hi) return lo;
            // The span fits in 32 bits even from INT32_MIN to INT32_MAX.
            const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo));
            // A power-of-two span divides 2^32: nothing is rejected and the remainder is a mask, the
            // same numbers without the two divisions.
            if ((span & (span - 1u)) == 0u)
                return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(NextUInt32() & (span - 1u)));
            return RangeRejecting(lo, span);
        }
        // Uniform in [lo, hi], both ends included; the bounds may come in either order.
        float Range(float lo, float hi);
        // Uniform in [0, 1], both ends included, on a grid of 2^24 - 1 equal steps.
        float Value();

        // The process-wide instance gameplay draws from. It starts with seed 0; the arena runner
        // reseeds it (Random::Shared().Seed(n)) from its --seed option before loading a scene, so that
        // a run is reproducible from its seed.
        static Random& Shared() noexcept { return s_Shared; }

    private:
        static constexpr uint64_t MULTIPLIER = 6364136223846793005ull;
        // The stream PCG32's reference demo selects with sequence 54, so that its published outputs
        // for seed 42 pin this implementation.
        static constexpr uint64_t INCREMENT = (54ull << 1u) | 1u;

        // Range over a span that is not a power of two, from lo.
        int32_t RangeRejecting(int32_t lo, uint32_t span);

        uint64_t m_State = 0;

        static Random s_Shared;
    };
}
