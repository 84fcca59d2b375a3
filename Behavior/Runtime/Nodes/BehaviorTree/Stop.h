#pragma once

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <string>

namespace Veltrane::Runtime::Behavior
{
    // What a node with conditions does when they stop holding.
    enum class Stop : int32_t
    {
        Immediately = 0,  // cancel itself and fail at once
        WhenComplete = 1, // keep working until its work stops running, then cancel itself and fail
    };
    VELTRANE_ENUM(Stop, {{Stop::Immediately, "Immediately"}, {Stop::WhenComplete, "WhenComplete"}})

    // Whether a node keeps working until its work completes. A stored number outside the enumeration
    // is an argument-out-of-range error, never a silent choice of one of the two.
    inline bool IsWhenComplete(Stop stop)
    {
        switch (stop)
        {
            case Stop::Immediately: return false;
            case Stop::WhenComplete: return true;
        }
        throw Engine::ArgumentOutOfRange("m_Stop", "unknown stop " + std::to_string(static_cast<int32_t>(stop)));
    }
}
