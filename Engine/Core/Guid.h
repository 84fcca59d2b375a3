#pragma once

#include "Engine/Core/Random.h"

#include <cstdint>
#include <string>

namespace Engine
{
    // Makes random (version 4) GUIDs as 36-character lower-case hyphenated texts, for example
    // "1b4e28ba-2fa1-4d2e-8b3c-59c1c9b8a1f0". Deterministic: it draws from its own Random, so the
    // same seed gives the same sequence and making GUIDs never disturbs gameplay's random numbers.
    class GuidGenerator
    {
    public:
        explicit GuidGenerator(uint64_t seed = 0) : m_Random(seed) {}

        void Seed(uint64_t seed) { m_Random.Seed(seed); }
        std::string Next();

        // The process-wide generator. It starts with seed 0; the arena runner reseeds it from --seed
        // together with Random::Shared().
        static GuidGenerator& Shared();

    private:
        Random m_Random;
    };
}
