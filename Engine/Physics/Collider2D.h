#pragma once

#include "Engine/Physics/Geometry.h"
#include "Engine/Scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Engine
{
    class Archive;

    // Base of the 2D colliders, which live in the XY plane and only meet other 2D colliders. Position
    // and scale come from the object's X and Y; the rotation is the one that turns the object's X axis
    // within the plane.
    class Collider2D : public Component
    {
    public:
        bool IsTrigger() const { return m_IsTrigger; }
        void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }
        int32_t Layer() const;

        virtual Geometry::Shape2D WorldShape() const = 0;
        // As Collider::ShapeStamp.
        uint64_t ShapeStamp() const;

        void Serialize(Archive& ar) override;

    protected:
        void OnEnable() override;
        void OnDisable() override;

        // Every change of a setting of the shape calls this.
        void ShapeChanged();
        // Centre and plane axes of the collider's frame.
        void Frame(const glm::vec2& offset, Geometry::Shape2D& shape) const;

    private:
        bool m_IsTrigger = false;
        uint64_t m_ShapeStamp = 0;
    };

    class BoxCollider2D final : public Collider2D
    {
    public:
        const glm::vec2& Offset() const { return m_Offset; }
        void SetOffset(const glm::vec2& offset)
        {
            m_Offset = offset;
            ShapeChanged();
        }
        const glm::vec2& Size() const { return m_Size; }
        void SetSize(const glm::vec2& size)
        {
            m_Size = size;
            ShapeChanged();
        }

        Geometry::Shape2D WorldShape() const override;
        void Serialize(Archive& ar) override;

    private:
        glm::vec2 m_Offset{0.0f};
        glm::vec2 m_Size{1.0f, 1.0f};
    };

    // The radius scales with the larger absolute scale of X and Y.
    class CircleCollider2D final : public Collider2D
    {
    public:
        const glm::vec2& Offset() const { return m_Offset; }
        void SetOffset(const glm::vec2& offset)
        {
            m_Offset = offset;
            ShapeChanged();
        }
        float Radius() const { return m_Radius; }
        void SetRadius(float radius)
        {
            m_Radius = radius;
            ShapeChanged();
        }

        Geometry::Shape2D WorldShape() const override;
        void Serialize(Archive& ar) override;

    private:
        glm::vec2 m_Offset{0.0f};
        float m_Radius = 0.5f;
    };
}
