#pragma once

#include "Melee/Runtime/Classes/Striker/TStrikerShape.h"

#include "Engine/Core/Math.h"
#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Engine
{
    class Archive;
    class GameObject;
    class Scene;
}

namespace Veltrane::Runtime::Melee
{
    // A capsule of world height m_Height (between its two end-sphere centres) and world radius
    // m_Radius at m_Position on the section, lying along one axis of the sample pose. An object is hit
    // at the point of the capsule's segment nearest to its origin.
    //
    // Stored fields: m_Position (zero), m_Height (1), m_Radius (0.1), m_Direction (X).
    class StrikerCapsule : public TStrikerShape
    {
    public:
        static constexpr const char* TITLE = "Capsule";
        static constexpr const char* DESCRIPTION = "A capsule shape that detects any overlapping game objects with a collider";

        // The axis of the pose the capsule lies along: its right, up or forward.
        enum class Direction : int32_t
        {
            X = 0,
            Y = 1,
            Z = 2,
        };
        friend VELTRANE_ENUM(Direction, {{Direction::X, "X"}, {Direction::Y, "Y"}, {Direction::Z, "Z"}})

        Engine::Vector3 Position() const override { return m_Position; }
        Engine::Vector3 Rotation() const override { return Engine::Math::Zero(); }

        void SetPosition(const Engine::Vector3& position) { m_Position = position; }
        float Height() const { return m_Height; }
        void SetHeight(float height) { m_Height = height; }
        float Radius() const { return m_Radius; }
        void SetRadius(float radius) { m_Radius = radius; }
        Direction GetDirection() const { return m_Direction; }
        void SetDirection(Direction direction) { m_Direction = direction; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        // A direction no case names is an Engine::ArgumentOutOfRange.
        int Cast(Engine::Scene& scene, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                 int32_t layerMask) override;
        Engine::Vector3 GetPoint(const Engine::GameObject& hitObject, const Engine::Vector3& position,
                                 const Engine::Quaternion& rotation) const override;

    private:
        Engine::Vector3 Axis(const Engine::Quaternion& rotation) const;

        Engine::Vector3 m_Position{0.0f};
        float m_Height = 1.0f;
        float m_Radius = 0.1f;
        Direction m_Direction = Direction::X;
    };
}
