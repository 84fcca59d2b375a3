/*
 * Lists the directions a blow can take, each with a fixed number and a name registered for
 * serialization.
 */
#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Veltrane::Runtime::Melee
{
    // The direction of a blow, along one of the attacker's own axes.
    enum class MeleeDirection : int32_t
    {
        None = 0,
        Left = 1,
        Right = 2,
        Forward = 3,
        Backwards = 4,
        Upwards = 5,
        Downwards = 6,
    };
    // A new value needs an entry here and a case in StrikeDirection in AttackSkill.cpp, which
    // throws for a value it does not name.
    VELTRANE_ENUM(MeleeDirection, {{MeleeDirection::None, "None"},
                                   {MeleeDirection::Left, "Left"},
                                   {MeleeDirection::Right, "Right"},
                                   {MeleeDirection::Forward, "Forward"},
                                   {MeleeDirection::Backwards, "Backwards"},
                                   {MeleeDirection::Upwards, "Upwards"},
                                   {MeleeDirection::Downwards, "Downwards"}})
}
