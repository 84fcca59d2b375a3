#pragma once

#include <cstdint>
#include <string_view>

namespace Engine
{
    // 32-bit FNV-1a: the one text hash used wherever a stable string identifier is needed.
    constexpr uint32_t Fnv1a32(std::string_view text) noexcept
    {
        uint32_t hash = 2166136261u;
        for (char c : text)
        {
            hash ^= static_cast<uint8_t>(c);
            hash *= 16777619u;
        }
        return hash;
    }
}
