#pragma once

#include "Engine/Core/Math.h"
#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    // Position getters answer a world-space point.
    class PropertyTypeGetPosition : public TPropertyTypeGet<Engine::Vector3>
    {
    };

    class PropertyGetPosition : public PropertyGet<PropertyTypeGetPosition>
    {
    public:
        // The constant origin.
        PropertyGetPosition();
        // A constant.
        explicit PropertyGetPosition(const Engine::Vector3& value);
        explicit PropertyGetPosition(std::unique_ptr<PropertyTypeGetPosition> kind) : PropertyGet(std::move(kind)) {}
    };

    // A point typed in the editor. Label "(x, y, z)".
    class GetPositionVector3 : public PropertyTypeGetPosition
    {
    public:
        GetPositionVector3() = default;
        explicit GetPositionVector3(const Engine::Vector3& value) : m_Value(value) {}

        Engine::Vector3 Get(const Args&) const override { return m_Value; }
        std::string String() const override;
        void Serialize(Engine::Archive& ar) override { ar("m_Value", m_Value); }

        static PropertyGetPosition Create(const Engine::Vector3& value = Engine::Math::Zero())
        {
            return PropertyGetPosition(value);
        }

    private:
        Engine::Vector3 m_Value{0.0f};
    };

    // Where the context's self is now; the origin without one. Label "Self".
    class GetPositionSelf : public PropertyTypeGetPosition
    {
    public:
        Engine::Vector3 Get(const Args& args) const override;
        std::string String() const override { return "Self"; }

        static PropertyGetPosition Create();
    };

    // Where the context's target is now; the origin without one. Label "Target".
    class GetPositionTarget : public PropertyTypeGetPosition
    {
    public:
        Engine::Vector3 Get(const Args& args) const override;
        std::string String() const override { return "Target"; }

        static PropertyGetPosition Create();
    };
}
