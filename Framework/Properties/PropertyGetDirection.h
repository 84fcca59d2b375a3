#pragma once

#include "Engine/Core/Math.h"
#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    // Direction getters answer a world-space vector (not necessarily of unit length).
    class PropertyTypeGetDirection : public TPropertyTypeGet<Engine::Vector3>
    {
    };

    class PropertyGetDirection : public PropertyGet<PropertyTypeGetDirection>
    {
    public:
        // The constant zero vector.
        PropertyGetDirection();
        // A constant.
        explicit PropertyGetDirection(const Engine::Vector3& value);
        explicit PropertyGetDirection(std::unique_ptr<PropertyTypeGetDirection> kind) : PropertyGet(std::move(kind)) {}
    };

    // A vector typed in the editor. Label "(x, y, z)".
    class GetDirectionVector3 : public PropertyTypeGetDirection
    {
    public:
        GetDirectionVector3() = default;
        explicit GetDirectionVector3(const Engine::Vector3& value) : m_Value(value) {}

        Engine::Vector3 Get(const Args&) const override { return m_Value; }
        std::string String() const override;
        void Serialize(Engine::Archive& ar) override { ar("m_Value", m_Value); }

        static PropertyGetDirection Create(const Engine::Vector3& value = Engine::Math::Zero())
        {
            return PropertyGetDirection(value);
        }

    private:
        Engine::Vector3 m_Value{0.0f};
    };

    // The forward axis of the context's self; zero without one. Label "Self Forward".
    class GetDirectionSelfForward : public PropertyTypeGetDirection
    {
    public:
        Engine::Vector3 Get(const Args& args) const override;
        std::string String() const override { return "Self Forward"; }

        static PropertyGetDirection Create();
    };

    // The forward axis of the context's target; zero without one. Label "Target Forward".
    class GetDirectionTargetForward : public PropertyTypeGetDirection
    {
    public:
        Engine::Vector3 Get(const Args& args) const override;
        std::string String() const override { return "Target Forward"; }

        static PropertyGetDirection Create();
    };
}
