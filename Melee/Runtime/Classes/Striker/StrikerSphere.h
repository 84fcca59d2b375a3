/*
 * Describes a spherical strike shape by an offset on the section and a radius, and inherits the
 * sweep from TStrikerShape. The base reads the offset when it records a pose and calls the query
 * and the hit point for its samples, so a new offset counts from the next recorded pose and a new
 * radius from the next query.
 */
#pragma once

#include "Melee/Runtime/Classes/Striker/TStrikerShape.h"

#include "Engine/Core/Math.h"

#include <cstdint>

namespace Engine
{
    class Archive;
    class GameObject;
    class Scene;
}

namespace Veltrane::Runtime::Melee
{
    // A sphere of world radius m_Radius at m_Position on the section. Every object it finds is hit at
    // the sphere's centre.
    //
    // Stored fields: m_Position (zero), m_Radius (0.5).
    class StrikerSphere : public TStrikerShape
    {
    public:
        static constexpr const char* TITLE = "Sphere";
        static constexpr const char* DESCRIPTION = "A spherical shape that detects any overlapping game objects with a collider";

        Engine::Vector3 Position() const override { return m_Position; }
        // Turning a sphere about its centre changes nothing, so it adds no rotation of its own.
        Engine::Vector3 Rotation() const override { return Engine::Math::Zero(); }

        void SetPosition(const Engine::Vector3& position) { m_Position = position; }
        float Radius() const { return m_Radius; }
        void SetRadius(float radius) { m_Radius = radius; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        int Cast(Engine::Scene& scene, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                 int32_t layerMask) override;
        Engine::Vector3 GetPoint(const Engine::GameObject& hitObject, const Engine::Vector3& position,
                                 const Engine::Quaternion& rotation) const override;

    private:
        Engine::Vector3 m_Position{0.0f};
        // Handed to the query as it is: scaling the section moves the sphere but does not resize
        // it.
        float m_Radius = 0.5f;
    };
}
