#pragma once

#include "Framework/Common/Location.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Common
{
    // Marks a point with a direction in the scene: where to stand and which way to face. The point
    // and the direction are the object's, moved by a local offset and turned by a local rotation.
    //
    // Stored fields: m_Offset (local position offset, default zero) and m_Rotation (local Euler
    // angles in degrees, default zero).
    class Marker : public Engine::Component
    {
    public:
        Engine::Vector3 GetPosition() const;
        Engine::Quaternion GetRotation() const;
        // The unit vector the marker faces (its rotation applied to forward).
        Engine::Vector3 GetDirection() const;
        Location GetLocation() const { return Location(GetPosition(), GetRotation()); }

        const Engine::Vector3& Offset() const { return m_Offset; }
        void SetOffset(const Engine::Vector3& offset) { m_Offset = offset; }
        const Engine::Vector3& RotationOffset() const { return m_Rotation; }
        void SetRotationOffset(const Engine::Vector3& degrees) { m_Rotation = degrees; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        // Enabled markers are found by the markers' spatial hash.
        void OnEnable() override;
        void OnDisable() override;

    private:
        Engine::Vector3 m_Offset{0.0f};
        Engine::Vector3 m_Rotation{0.0f};
    };
}
