#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Veltrane::Runtime::Behavior
{
    enum class PortMode : int32_t
    {
        Input = 0,
        Output = 1,
    };
    VELTRANE_ENUM(PortMode, {{PortMode::Input, "Input"}, {PortMode::Output, "Output"}})

    // How many wires the editor lets a port take; nothing at run time reads it.
    enum class PortAllowance : int32_t
    {
        Single = 0,
        Multiple = 1,
    };
    VELTRANE_ENUM(PortAllowance, {{PortAllowance::Single, "Single"}, {PortAllowance::Multiple, "Multiple"}})

    enum class WireShape : int32_t
    {
        Linear = 0,
        Bezier = 1,
    };
    VELTRANE_ENUM(WireShape, {{WireShape::Linear, "Linear"}, {WireShape::Bezier, "Bezier"}})

    // The side of its node a port sits on.
    enum class PortPosition : int32_t
    {
        Top = 0,
        Right = 1,
        Bottom = 2,
        Left = 3,
    };
    VELTRANE_ENUM(PortPosition, {{PortPosition::Top, "Top"},
                                 {PortPosition::Right, "Right"},
                                 {PortPosition::Bottom, "Bottom"},
                                 {PortPosition::Left, "Left"}})
}
