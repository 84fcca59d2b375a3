#pragma once

#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    // Number getters answer doubles; integer settings read a number and truncate it with
    // Engine::SaturateToInt32, and single-precision settings narrow it where they use it.
    class PropertyTypeGetDecimal : public TPropertyTypeGet<double>
    {
    };

    class PropertyGetDecimal : public PropertyGet<PropertyTypeGetDecimal>
    {
    public:
        // A constant 0.
        PropertyGetDecimal();
        // A constant.
        explicit PropertyGetDecimal(double value);
        explicit PropertyGetDecimal(std::unique_ptr<PropertyTypeGetDecimal> kind) : PropertyGet(std::move(kind)) {}
    };

    // A number typed in the editor. Label: the number in shortest form ("0.5", "2").
    class GetDecimalConstant : public PropertyTypeGetDecimal
    {
    public:
        GetDecimalConstant() = default;
        explicit GetDecimalConstant(double value) : m_Value(value) {}

        double Get(const Args&) const override { return m_Value; }
        std::string String() const override;
        void Serialize(Engine::Archive& ar) override { ar("m_Value", m_Value); }

        static PropertyGetDecimal Create(double value = 0.0) { return PropertyGetDecimal(value); }

    private:
        double m_Value = 0.0;
    };
}
