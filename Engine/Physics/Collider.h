#pragma once

#include "Engine/Physics/Geometry.h"
#include "Engine/Scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Engine
{
    class Archive;

    // Base of the 3D colliders. An enabled collider on an active object is registered with its
    // scene's physics world (OnEnable/OnDisable) and seen by queries and the contact step. Its shape
    // follows the object's world position, rotation and lossy scale.
    class Collider : public Component
    {
    public:
        bool IsTrigger() const { return m_IsTrigger; }
        void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }
        // The layer of the collider's object.
        int32_t Layer() const;

        // The shape in world space, from the object's transform as it is now.
        virtual Geometry::Shape WorldShape() const = 0;
        // Later than the stamp of any world shape computed before the collider's shape settings or
        // its object's world pose last changed (see Transform::WorldStamp).
        uint64_t ShapeStamp() const;
        // The point of the collider nearest to `position` (the position itself when inside).
        glm::vec3 ClosestPoint(const glm::vec3& position) const;

        void Serialize(Archive& ar) override;

    protected:
        void OnEnable() override;
        void OnDisable() override;
        // Every change of a setting of the shape calls this.
        void ShapeChanged();

    private:
        bool m_IsTrigger = false;
        uint64_t m_ShapeStamp = 0;
    };

    // The radius scales with the largest absolute axis of the lossy scale.
    class SphereCollider final : public Collider
    {
    public:
        const glm::vec3& Center() const { return m_Center; }
        void SetCenter(const glm::vec3& center)
        {
            m_Center = center;
            ShapeChanged();
        }
        float Radius() const { return m_Radius; }
        void SetRadius(float radius)
        {
            m_Radius = radius;
            ShapeChanged();
        }

        Geometry::Shape WorldShape() const override;
        void Serialize(Archive& ar) override;

    private:
        glm::vec3 m_Center{0.0f};
        float m_Radius = 0.5f;
    };

    // A capsule along one local axis. The height is end to end, caps included; the radius scales with
    // the larger absolute scale of the two other axes and the height with the scale of its own axis.
    // A height below two radii leaves a sphere.
    class CapsuleCollider final : public Collider
    {
    public:
        static constexpr int32_t DIRECTION_X = 0;
        static constexpr int32_t DIRECTION_Y = 1;
        static constexpr int32_t DIRECTION_Z = 2;

        const glm::vec3& Center() const { return m_Center; }
        void SetCenter(const glm::vec3& center)
        {
            m_Center = center;
            ShapeChanged();
        }
        float Radius() const { return m_Radius; }
        void SetRadius(float radius)
        {
            m_Radius = radius;
            ShapeChanged();
        }
        float Height() const { return m_Height; }
        void SetHeight(float height)
        {
            m_Height = height;
            ShapeChanged();
        }
        // 0 = X, 1 = Y, 2 = Z; anything else is an ArgumentOutOfRange.
        int32_t Direction() const { return m_Direction; }
        void SetDirection(int32_t direction);

        Geometry::Shape WorldShape() const override;
        void Serialize(Archive& ar) override;

    private:
        glm::vec3 m_Center{0.0f};
        float m_Radius = 0.5f;
        float m_Height = 2.0f;
        int32_t m_Direction = DIRECTION_Y;
    };

    // An oriented box; each axis of the size scales with the absolute lossy scale of that axis.
    class BoxCollider final : public Collider
    {
    public:
        const glm::vec3& Center() const { return m_Center; }
        void SetCenter(const glm::vec3& center)
        {
            m_Center = center;
            ShapeChanged();
        }
        const glm::vec3& Size() const { return m_Size; }
        void SetSize(const glm::vec3& size)
        {
            m_Size = size;
            ShapeChanged();
        }

        Geometry::Shape WorldShape() const override;
        void Serialize(Archive& ar) override;

    private:
        glm::vec3 m_Center{0.0f};
        glm::vec3 m_Size{1.0f, 1.0f, 1.0f};
    };
}
