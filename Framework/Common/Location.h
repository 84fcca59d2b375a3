#pragma once

#include "Engine/Core/Math.h"

#include <optional>

namespace Engine
{
    class GameObject;
}

namespace Veltrane::Runtime::Common
{
    class Marker;

    // A place to be in the scene: an optional position and an optional rotation. Either part may
    // be missing; a location with neither is the empty location.
    class Location
    {
    public:
        Location() = default;
        explicit Location(const Engine::Vector3& position) : m_Position(position) {}
        explicit Location(const Engine::Quaternion& rotation) : m_Rotation(rotation) {}
        Location(const Engine::Vector3& position, const Engine::Quaternion& rotation)
            : m_Position(position), m_Rotation(rotation)
        {
        }
        Location(std::optional<Engine::Vector3> position, std::optional<Engine::Quaternion> rotation)
            : m_Position(position), m_Rotation(rotation)
        {
        }

        // The marker's point and direction as they are now; the empty location without a marker.
        static Location FromMarker(const Marker* marker);
        // The object's world position and rotation as they are now; the empty location without one.
        static Location FromObject(const Engine::GameObject* object);

        bool HasPosition() const { return m_Position.has_value(); }
        bool HasRotation() const { return m_Rotation.has_value(); }
        bool IsEmpty() const { return !m_Position && !m_Rotation; }

        const std::optional<Engine::Vector3>& Position() const { return m_Position; }
        const std::optional<Engine::Quaternion>& Rotation() const { return m_Rotation; }

        // The part, or the fallback when it is missing.
        Engine::Vector3 GetPosition(const Engine::Vector3& fallback) const { return m_Position.value_or(fallback); }
        Engine::Quaternion GetRotation(const Engine::Quaternion& fallback) const { return m_Rotation.value_or(fallback); }

        friend bool operator==(const Location&, const Location&) = default;

    private:
        std::optional<Engine::Vector3> m_Position;
        std::optional<Engine::Quaternion> m_Rotation;
    };
}
