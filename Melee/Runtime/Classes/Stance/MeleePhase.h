#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Veltrane::Runtime::Melee
{
    // What a melee stance is doing. The values are flags so that conditions can test a set of them.
    enum class MeleePhase : int32_t
    {
        None = 1,
        Reaction = 2,
        Charge = 4,
        Anticipation = 8,
        Strike = 16,
        Recovery = 32,
    };
    VELTRANE_ENUM(MeleePhase, {{MeleePhase::None, "None"},
                               {MeleePhase::Reaction, "Reaction"},
                               {MeleePhase::Charge, "Charge"},
                               {MeleePhase::Anticipation, "Anticipation"},
                               {MeleePhase::Strike, "Strike"},
                               {MeleePhase::Recovery, "Recovery"}})
}
