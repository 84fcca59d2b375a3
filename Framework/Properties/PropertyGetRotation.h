#pragma once

#include "Engine/Core/Math.h"
#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    class PropertyTypeGetRotation : public TPropertyTypeGet<Engine::Quaternion>
    {
    };

    class PropertyGetRotation : public PropertyGet<PropertyTypeGetRotation>
    {
    public:
        // The identity (Euler angles zero).
        PropertyGetRotation();
        // Euler angles in degrees.
        explicit PropertyGetRotation(const Engine::Vector3& eulerDegrees);
        explicit PropertyGetRotation(std::unique_ptr<PropertyTypeGetRotation> kind) : PropertyGet(std::move(kind)) {}
    };

    // Euler angles in degrees typed in the editor, turned by Engine::Math::Euler. Label "(x, y, z)".
    class GetRotationEuler : public PropertyTypeGetRotation
    {
    public:
        GetRotationEuler() = default;
        explicit GetRotationEuler(const Engine::Vector3& eulerDegrees) : m_Euler(eulerDegrees) {}

        Engine::Quaternion Get(const Args&) const override { return Engine::Math::Euler(m_Euler); }
        std::string String() const override;
        void Serialize(Engine::Archive& ar) override { ar("m_Euler", m_Euler); }

        static PropertyGetRotation Create(const Engine::Vector3& eulerDegrees = Engine::Math::Zero())
        {
            return PropertyGetRotation(eulerDegrees);
        }

    private:
        Engine::Vector3 m_Euler{0.0f};
    };

    // The world rotation of the context's self; the identity without one. Label "Self".
    class GetRotationSelf : public PropertyTypeGetRotation
    {
    public:
        Engine::Quaternion Get(const Args& args) const override;
        std::string String() const override { return "Self"; }

        static PropertyGetRotation Create();
    };

    // The world rotation of the context's target; the identity without one. Label "Target".
    class GetRotationTarget : public PropertyTypeGetRotation
    {
    public:
        Engine::Quaternion Get(const Args& args) const override;
        std::string String() const override { return "Target"; }

        static PropertyGetRotation Create();
    };
}
