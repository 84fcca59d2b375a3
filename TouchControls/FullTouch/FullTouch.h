#pragma once

#include "TouchControls/TouchInputValue.h"

namespace Veltrane::Runtime::Common
{
    // The Full Touch values: the travel of the first touch slot in the region as it is, with X negated, with Y
    // negated, with both negated.
    class InputValueVector2FullTouchUlvano final : public TTouchInputValue<TouchRegion::FullTouch, false, false>
    {
    };

    class InputValueVector2FullTouchUlvanoX final : public TTouchInputValue<TouchRegion::FullTouch, true, false>
    {
    };

    class InputValueVector2FullTouchUlvanoY final : public TTouchInputValue<TouchRegion::FullTouch, false, true>
    {
    };

    class InputValueVector2FullTouchUlvanoYZ final : public TTouchInputValue<TouchRegion::FullTouch, true, true>
    {
    };
}
