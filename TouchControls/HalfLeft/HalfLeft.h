#pragma once

#include "TouchControls/TouchInputValue.h"

namespace Veltrane::Runtime::Common
{
    // The Half-Left values: the travel of the first touch slot in the region as it is, with X negated, with Y
    // negated, with both negated.
    class InputValueVector2HalfLeftUlvano final : public TTouchInputValue<TouchRegion::HalfLeft, false, false>
    {
    };

    class InputValueVector2HalfLeftUlvanoX final : public TTouchInputValue<TouchRegion::HalfLeft, true, false>
    {
    };

    class InputValueVector2HalfLeftUlvanoY final : public TTouchInputValue<TouchRegion::HalfLeft, false, true>
    {
    };

    class InputValueVector2HalfLeftUlvanoXY final : public TTouchInputValue<TouchRegion::HalfLeft, true, true>
    {
    };
}
