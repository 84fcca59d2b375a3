#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Veltrane::Runtime::Melee
{
    // Which strikers of the weapon take part in a skill's strike.
    enum class MeleeStrikers : int32_t
    {
        All = 0,
        None = 1,
        ById = 2,
    };
    VELTRANE_ENUM(MeleeStrikers, {{MeleeStrikers::All, "All"}, {MeleeStrikers::None, "None"}, {MeleeStrikers::ById, "ById"}})
}
