#pragma once

#include "TouchControls/TouchInputValue.h"

namespace Veltrane::Runtime::Common
{
    // The Safe Touch values: the travel of the first touch slot in the region as it is, with X negated, with Y
    // negated, with both negated.
    class InputValueVector2HalfRightAndHalfLeftHeightUlvano final : public TTouchInputValue<TouchRegion::SafeTouch, false, false>
    {
    };

    class InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertX final : public TTouchInputValue<TouchRegion::SafeTouch, true, false>
    {
    };

    class InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertY final : public TTouchInputValue<TouchRegion::SafeTouch, false, true>
    {
    };

    class InputValueVector2HalfRightAndHalfLeftHeightUlvanoInvertXY final : public TTouchInputValue<TouchRegion::SafeTouch, true, true>
    {
    };
}
