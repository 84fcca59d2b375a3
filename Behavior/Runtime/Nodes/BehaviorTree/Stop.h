#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Veltrane::Runtime::Behavior
{
    // What a node with conditions does when they stop holding.
    enum class Stop : int32_t
    {
        Immediately = 0,  // cancel itself and fail at once
        WhenComplete = 1, // keep working until its work stops running, then cancel itself and fail
    };
    VELTRANE_ENUM(Stop, {{Stop::Immediately, "Immediately"}, {Stop::WhenComplete, "WhenComplete"}})
}
