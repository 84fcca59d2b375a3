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
        explicit Random(uint64_t seed = 0) { Seed(seed); }

        // Restarts the sequence as a new instance with this seed would.
        void Seed(uint64_t seed);

        uint32_t NextUInt32();
        // Uniform in [lo, hi); lo >= hi answers lo. Unbiased: draws that would favour low values are
        // rejected and redrawn.
        int32_t Range(int32_t lo, int32_t hi);
        // Uniform in [lo, hi], both ends included; the bounds may come in either order.
        float Range(float lo, float hi);
        // Uniform in [0, 1], both ends included, on a grid of 2^24 - 1 equal steps.
        float Value();

        // The process-wide instance gameplay draws from. It starts with seed 0; the arena runner
        // reseeds it (Random::Shared().Seed(n)) from its --seed option before loading a scene, so that
        // a run is reproducible from its seed.
        static Random& Shared();

    private:
        uint64_t m_State = 0;
    };
}
