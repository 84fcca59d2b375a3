/*
 * Picks the constant kind behind a boolean property, true by default.
 */
#include "Framework/Properties/PropertyGetBool.h"

namespace Veltrane::Runtime::Common
{
    PropertyGetBool::PropertyGetBool() : PropertyGet(std::make_unique<GetBoolTrue>()) {}

    // Both branches are cast to the base pointer because the conditional needs one type, and
    // neither derived pointer converts to the other.
    PropertyGetBool::PropertyGetBool(bool value)
        : PropertyGet(value ? std::unique_ptr<PropertyTypeGetBool>(std::make_unique<GetBoolTrue>())
                            : std::unique_ptr<PropertyTypeGetBool>(std::make_unique<GetBoolFalse>()))
    {
    }
}
