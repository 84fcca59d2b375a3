#include "Engine/Core/Guid.h"

#include <fmt/format.h>

namespace Engine
{
    std::string GuidGenerator::Next()
    {
        uint32_t a = m_Random.NextUInt32();
        uint32_t b = m_Random.NextUInt32();
        uint32_t c = m_Random.NextUInt32();
        uint32_t d = m_Random.NextUInt32();
        // Version 4 in the top nibble of the third group; variant 10 in the top bits of the fourth.
        b = (b & 0xffff0fffu) | 0x00004000u;
        c = (c & 0x3fffffffu) | 0x80000000u;
        return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", a, b >> 16u, b & 0xffffu, c >> 16u,
                           c & 0xffffu, d);
    }

    GuidGenerator& GuidGenerator::Shared()
    {
        static GuidGenerator instance(0);
        return instance;
    }
}
