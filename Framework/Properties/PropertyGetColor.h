/*
 * Supplies colours for node settings. The holder forwards each read to its kind, and the kind
 * declared here answers one stored colour whatever the context is.
 */
#pragma once

#include "Engine/Core/Math.h"
#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    class PropertyTypeGetColor : public TPropertyTypeGet<Engine::Color>
    {
    };

    class PropertyGetColor : public PropertyGet<PropertyTypeGetColor>
    {
    public:
        // The constant white.
        PropertyGetColor();
        // A constant.
        explicit PropertyGetColor(const Engine::Color& value);
        explicit PropertyGetColor(std::unique_ptr<PropertyTypeGetColor> kind) : PropertyGet(std::move(kind)) {}
    };

    // A colour picked in the editor, white by default. Label "RGBA(r, g, b, a)".
    class GetColorValue : public PropertyTypeGetColor
    {
    public:
        GetColorValue() = default;
        explicit GetColorValue(const Engine::Color& value) : m_Value(value) {}

        Engine::Color Get(const Args&) const override { return m_Value; }
        std::string String() const override;
        // A loaded colour replaces the member, so the label and later reads follow it.
        void Serialize(Engine::Archive& ar) override { ar("m_Value", m_Value); }

        // This default and the one of m_Value are written separately. They have to agree for
        // Create() and a default-built holder to give the same colour.
        static PropertyGetColor Create(const Engine::Color& value = {1.0f, 1.0f, 1.0f, 1.0f})
        {
            return PropertyGetColor(value);
        }

    private:
        Engine::Color m_Value{1.0f, 1.0f, 1.0f, 1.0f};
    };
}
