#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Veltrane::Runtime::Melee
{
    // The eight keys a melee press is made with; combo items name the key that plays them.
    enum class MeleeKey : int32_t
    {
        A = 0,
        B = 1,
        C = 2,
        D = 3,
        E = 4,
        F = 5,
        G = 6,
        H = 7,
    };
    VELTRANE_ENUM(MeleeKey, {{MeleeKey::A, "A"},
                             {MeleeKey::B, "B"},
                             {MeleeKey::C, "C"},
                             {MeleeKey::D, "D"},
                             {MeleeKey::E, "E"},
                             {MeleeKey::F, "F"},
                             {MeleeKey::G, "G"},
                             {MeleeKey::H, "H"}})
}
