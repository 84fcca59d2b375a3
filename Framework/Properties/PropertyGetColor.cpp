/*
 * Builds colour properties around a constant colour and makes its label.
 */
#include "Framework/Properties/PropertyGetColor.h"

#include "Framework/Variables/DynamicValue.h"

namespace Veltrane::Runtime::Common
{
    PropertyGetColor::PropertyGetColor() : PropertyGet(std::make_unique<GetColorValue>()) {}
    PropertyGetColor::PropertyGetColor(const Engine::Color& value) : PropertyGet(std::make_unique<GetColorValue>(value)) {}

    // Borrows the text form of DynamicValue, so colour labels follow its format.
    std::string GetColorValue::String() const { return Variables::DynamicValue(m_Value).ToString(); }
}
