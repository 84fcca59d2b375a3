#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace Engine
{
    class GameObject;

    // Position, rotation and scale of a game object relative to its parent. World values are derived
    // on demand from the parent chain, so nothing is cached that could go stale.
    class Transform
    {
    public:
        explicit Transform(GameObject& owner) : m_Owner(&owner), m_Stamp(NextStamp()) {}
        Transform(const Transform&) = delete;
        Transform& operator=(const Transform&) = delete;

        GameObject& GetGameObject() const { return *m_Owner; }
        Transform* Parent() const;

        const glm::vec3& LocalPosition() const { return m_LocalPosition; }
        const glm::quat& LocalRotation() const { return m_LocalRotation; }
        const glm::vec3& LocalScale() const { return m_LocalScale; }
        void SetLocalPosition(const glm::vec3& position)
        {
            m_LocalPosition = position;
            Touch();
        }
        void SetLocalRotation(const glm::quat& rotation)
        {
            m_LocalRotation = glm::normalize(rotation);
            Touch();
        }
        void SetLocalScale(const glm::vec3& scale)
        {
            m_LocalScale = scale;
            Touch();
        }

        glm::vec3 Position() const;
        glm::quat Rotation() const;
        // The product of the scales down the chain (exact without rotated non-uniform scale).
        glm::vec3 LossyScale() const;
        void SetPosition(const glm::vec3& position);
        void SetRotation(const glm::quat& rotation);
        void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

        glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
        glm::vec3 Back() const { return -Forward(); }
        glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
        glm::vec3 Left() const { return -Right(); }
        glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
        glm::vec3 Down() const { return -Up(); }

        glm::vec3 TransformPoint(const glm::vec3& local) const;
        glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
        // Directions ignore position and scale; vectors ignore position only.
        glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
        glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
        glm::vec3 TransformVector(const glm::vec3& local) const;
        glm::vec3 InverseTransformVector(const glm::vec3& world) const;

        // Change stamps, so that what is derived from a world pose (a collider's world shape) can be
        // kept until the pose changes. Every change of a local value, and every new parent, takes
        // a stamp later than any given before; the world stamp is the latest along the parent chain.
        uint64_t WorldStamp() const;
        // Marks the world pose changed without a local setter (the object got a new parent).
        void Touch() { m_Stamp = NextStamp(); }
        // A stamp later than every one given before (main thread only).
        static uint64_t NextStamp() { return ++s_LastStamp; }
        // The latest stamp given: while it stays the same, no pose anywhere has changed.
        static uint64_t LastStamp() { return s_LastStamp; }

    private:
        inline static uint64_t s_LastStamp = 0;

        GameObject* m_Owner;
        uint64_t m_Stamp;
        glm::vec3 m_LocalPosition{0.0f};
        glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 m_LocalScale{1.0f};
    };
}
