#pragma once

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <string>

namespace Veltrane::Runtime::Behavior
{
    // When a state tests its transitions.
    enum class Check : int32_t
    {
        EveryFrame = 0, // in every tick that finds its update list still running
        EveryCycle = 1, // each time a cycle of its update list has ended
    };
    VELTRANE_ENUM(Check, {{Check::EveryFrame, "EveryFrame"}, {Check::EveryCycle, "EveryCycle"}})

    // Whether a state tests its transitions each cycle (else every frame). A stored number outside the
    // enumeration is an argument-out-of-range error, never a silent choice of one of the two.
    inline bool IsEveryCycle(Check check)
    {
        switch (check)
        {
            case Check::EveryFrame: return false;
            case Check::EveryCycle: return true;
        }
        throw Engine::ArgumentOutOfRange("m_Check", "unknown check " + std::to_string(static_cast<int32_t>(check)));
    }
}
