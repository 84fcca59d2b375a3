/*
 * Builds number properties around a constant, 0 by default, and turns that constant into its
 * label.
 */
#include "Framework/Properties/PropertyGetDecimal.h"

#include "Engine/Core/Text.h"

namespace Veltrane::Runtime::Common
{
    PropertyGetDecimal::PropertyGetDecimal() : PropertyGet(std::make_unique<GetDecimalConstant>()) {}
    PropertyGetDecimal::PropertyGetDecimal(double value) : PropertyGet(std::make_unique<GetDecimalConstant>(value)) {}

    std::string GetDecimalConstant::String() const { return Engine::Text::ToText(m_Value); }
}
