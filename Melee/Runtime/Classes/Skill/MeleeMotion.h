/*
 * Selects whether AttackSkill leaves root motion alone, lets the skill switch it over time or
 * warps attacker and target.
 */
#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Veltrane::Runtime::Melee
{
    // How an attacker moves while a skill plays.
    enum class MeleeMotion : int32_t
    {
        None = 0,
        RootMotion = 1,
        MotionWarp = 2,
    };
    VELTRANE_ENUM(MeleeMotion, {{MeleeMotion::None, "None"},
                                {MeleeMotion::RootMotion, "RootMotion"},
                                {MeleeMotion::MotionWarp, "MotionWarp"}})
}
