#pragma once

#include "TouchControls/TouchInputValue.h"

namespace Veltrane::Runtime::Common
{
    // The Half-Right values: the travel of the first touch slot in the region as it is, with X negated, with Y
    // negated, with both negated.
    class InputValueVector2HalfRightUlvano final : public TTouchInputValue<TouchRegion::HalfRight, false, false>
    {
    };

    class InputValueVector2HalfRightUlvanoX final : public TTouchInputValue<TouchRegion::HalfRight, true, false>
    {
    };

    class InputValueVector2HalfRightUlvanoY final : public TTouchInputValue<TouchRegion::HalfRight, false, true>
    {
    };

    class InputValueVector2HalfRightUlvanoXY final : public TTouchInputValue<TouchRegion::HalfRight, true, true>
    {
    };
}
