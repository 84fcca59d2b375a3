#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Veltrane::Runtime::Behavior
{
    // When a state tests its transitions.
    enum class Check : int32_t
    {
        EveryFrame = 0, // in every tick that finds its update list still running
        EveryCycle = 1, // each time a cycle of its update list has ended
    };
    VELTRANE_ENUM(Check, {{Check::EveryFrame, "EveryFrame"}, {Check::EveryCycle, "EveryCycle"}})
}
