#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Veltrane::Runtime::Melee
{
    // How a combo item is played: by an execute press (tap), or held with a charge press and
    // released with an execute press (charge).
    enum class MeleeMode : int32_t
    {
        Tap = 0,
        Charge = 1,
    };
    VELTRANE_ENUM(MeleeMode, {{MeleeMode::Tap, "Tap"}, {MeleeMode::Charge, "Charge"}})

    // When a root item may start: only from idle or after its parent (in order), or also as an
    // interrupt of a running combo (any time).
    enum class MeleeExecute : int32_t
    {
        InOrder = 0,
        AnyTime = 1,
    };
    VELTRANE_ENUM(MeleeExecute, {{MeleeExecute::InOrder, "InOrder"}, {MeleeExecute::AnyTime, "AnyTime"}})
}
