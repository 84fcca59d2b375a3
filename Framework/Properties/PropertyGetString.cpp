/*
 * Both constructors wrap a GetStringString, so a default property still holds a kind that answers
 * text.
 */
#include "Framework/Properties/PropertyGetString.h"

namespace Veltrane::Runtime::Common
{
    PropertyGetString::PropertyGetString() : PropertyGet(std::make_unique<GetStringString>()) {}
    PropertyGetString::PropertyGetString(std::string value)
        : PropertyGet(std::make_unique<GetStringString>(std::move(value)))
    {
    }
}
