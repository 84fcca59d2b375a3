/*
 * Turns the settings of sphere, capsule and box colliders, together with their object's transform,
 * into world-space shapes in double precision. Shapes are computed afresh on each WorldShape call;
 * ShapeStamp tells a caller whether one it kept is out of date. Enabling and disabling a collider
 * adds it to and removes it from the physics world of its scene.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Core/Errors.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Archive.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine
{
    namespace
    {
        // Absolute values keep a mirrored object, with a negative scale, from getting a negative
        // radius or extent.
        glm::dvec3 AbsoluteScale(const Transform& transform) { return glm::abs(glm::dvec3(transform.LossyScale())); }
    }

    int32_t Collider::Layer() const { return GetGameObject().Layer(); }

    // Settings and pose are stamped separately and the later one counts: a setting changed at 7
    // and a pose changed at 9 give 9.
    uint64_t Collider::ShapeStamp() const { return std::max(m_ShapeStamp, GetTransform().WorldStamp()); }

    void Collider::ShapeChanged() { m_ShapeStamp = Transform::NextStamp(); }

    glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const
    {
        return glm::vec3(Geometry::ClosestPoint(WorldShape(), glm::dvec3(position)));
    }

    void Collider::Serialize(Archive& ar) { ar("m_IsTrigger", m_IsTrigger); }

    void Collider::OnEnable() { PhysicsWorld::For(GetScene()).Register(*this); }

    void Collider::OnDisable() { PhysicsWorld::For(GetScene()).Unregister(*this); }

    Geometry::Shape SphereCollider::WorldShape() const
    {
        const Transform& transform = GetTransform();
        const glm::dvec3 scale = AbsoluteScale(transform);
        // A radius of 0.5 under a scale of (1,-3,2) becomes 1.5.
        return Geometry::Shape::Sphere(glm::dvec3(transform.TransformPoint(m_Center)),
                                       static_cast<double>(m_Radius) * std::max({scale.x, scale.y, scale.z}));
    }

    void SphereCollider::Serialize(Archive& ar)
    {
        Collider::Serialize(ar);
        ar("m_Center", m_Center);
        ar("m_Radius", m_Radius);
        // The archive works on the fields directly, past the setters, so the stamp has to be
        // renewed here.
        ShapeChanged();
    }

    void CapsuleCollider::SetDirection(int32_t direction)
    {
        // WorldShape uses the direction as a vector index, so a value outside 0 to 2 must not be
        // stored.
        if (direction < DIRECTION_X || direction > DIRECTION_Z)
            throw ArgumentOutOfRange("direction", "A capsule's direction is 0 (X), 1 (Y) or 2 (Z)");
        m_Direction = direction;
        ShapeChanged();
    }

    Geometry::Shape CapsuleCollider::WorldShape() const
    {
        const Transform& transform = GetTransform();
        const glm::dvec3 scale = AbsoluteScale(transform);
        const int axisIndex = m_Direction;
        // The remainder picks the two axes across the capsule: for Y (1) they are 2 (Z) and 0 (X).
        const double radius =
            static_cast<double>(m_Radius) * std::max(scale[(axisIndex + 1) % 3], scale[(axisIndex + 2) % 3]);
        // Distance from the centre to the middle of each cap. Height 2 and radius 0.5 at scale 1
        // give 0.5. With X scaled by 3 the radius is 1.5 and 1 - 1.5 is negative, so it is held at
        // 0 and both ends meet as a sphere.
        const double halfSegment = std::max(0.0, static_cast<double>(m_Height) * scale[axisIndex] * 0.5 - radius);
        glm::dvec3 localAxis(0.0);
        localAxis[axisIndex] = 1.0;
        const glm::dvec3 axis = glm::dquat(transform.Rotation()) * localAxis;
        const glm::dvec3 center(transform.TransformPoint(m_Center));
        return Geometry::Shape::Capsule(center - axis * halfSegment, center + axis * halfSegment, radius);
    }

    void CapsuleCollider::Serialize(Archive& ar)
    {
        Collider::Serialize(ar);
        ar("m_Center", m_Center);
        ar("m_Radius", m_Radius);
        ar("m_Height", m_Height);
        // The bounds are those of SetDirection.
        ar.Ranged("m_Direction", m_Direction, DIRECTION_X, DIRECTION_Z);
        ShapeChanged();
    }

    Geometry::Shape BoxCollider::WorldShape() const
    {
        const Transform& transform = GetTransform();
        const glm::dmat3 axes = glm::mat3_cast(glm::dquat(transform.Rotation()));
        // A size of (2,-1,1) under a scale of (1,4,1) gives half extents (1,2,0.5).
        const glm::dvec3 halfExtents = glm::abs(glm::dvec3(m_Size)) * AbsoluteScale(transform) * 0.5;
        return Geometry::Shape::Box(glm::dvec3(transform.TransformPoint(m_Center)), axes, halfExtents);
    }

    void BoxCollider::Serialize(Archive& ar)
    {
        Collider::Serialize(ar);
        ar("m_Center", m_Center);
        ar("m_Size", m_Size);
        ShapeChanged();
    }
}
