/*
 * Projects box and circle colliders onto the world XY plane as 2D shapes. Frame supplies the
 * centre and in-plane axes common to both kinds, and each WorldShape adds its kind and its scaled
 * size. As with the 3D colliders, shapes are not stored here, and ShapeStamp tells when a kept one
 * is stale.
 */
#include "Engine/Physics/Collider2D.h"

#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Archive.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine
{
    int32_t Collider2D::Layer() const { return GetGameObject().Layer(); }

    uint64_t Collider2D::ShapeStamp() const { return std::max(m_ShapeStamp, GetTransform().WorldStamp()); }

    // Settings draw their stamps from Transform so that ShapeStamp can compare them with the
    // pose's stamp.
    void Collider2D::ShapeChanged() { m_ShapeStamp = Transform::NextStamp(); }

    void Collider2D::Serialize(Archive& ar) { ar("m_IsTrigger", m_IsTrigger); }

    void Collider2D::OnEnable() { PhysicsWorld::For(GetScene()).Register(*this); }

    void Collider2D::OnDisable() { PhysicsWorld::For(GetScene()).Unregister(*this); }

    // Fills only the centre and axes; the caller sets the kind and the size. The centre's world Z
    // is dropped.
    void Collider2D::Frame(const glm::vec2& offset, Geometry::Shape2D& shape) const
    {
        const Transform& transform = GetTransform();
        const glm::vec3 center = transform.TransformPoint(glm::vec3(offset, 0.0f));
        shape.Center = glm::dvec2(center.x, center.y);
        const glm::dvec3 right = glm::dquat(transform.Rotation()) * glm::dvec3(1.0, 0.0, 0.0);
        // A tilt out of the plane shortens the projected X axis, so it is brought back to unit
        // length: 60 degrees about Y leaves (0.5,0), which becomes (1,0).
        const double length = std::sqrt(right.x * right.x + right.y * right.y);
        // An X axis turned straight out of the plane leaves no in-plane angle: keep the plane's own.
        shape.AxisX = length > 0.0 ? glm::dvec2(right.x, right.y) / length : glm::dvec2(1.0, 0.0);
        // Y is X turned a quarter counterclockwise, so the pair stays perpendicular and is never
        // mirrored, even for an object turned to face away.
        shape.AxisY = glm::dvec2(-shape.AxisX.y, shape.AxisX.x);
    }

    Geometry::Shape2D BoxCollider2D::WorldShape() const
    {
        Geometry::Shape2D shape;
        shape.Kind = Geometry::ShapeKind2D::Box;
        Frame(m_Offset, shape);
        const glm::vec3 scale = GetTransform().LossyScale();
        // A size of (2,1) under a scale of (-3,1) gives (3,0.5). Tilting the object does not
        // narrow the box.
        shape.HalfExtents = glm::abs(glm::dvec2(m_Size) * glm::dvec2(scale.x, scale.y)) * 0.5;
        return shape;
    }

    void BoxCollider2D::Serialize(Archive& ar)
    {
        Collider2D::Serialize(ar);
        ar("m_Offset", m_Offset);
        ar("m_Size", m_Size);
        ShapeChanged();
    }

    Geometry::Shape2D CircleCollider2D::WorldShape() const
    {
        Geometry::Shape2D shape;
        shape.Kind = Geometry::ShapeKind2D::Circle;
        Frame(m_Offset, shape);
        const glm::vec3 scale = GetTransform().LossyScale();
        const glm::dvec2 planeScale = glm::abs(glm::dvec2(scale.x, scale.y));
        // The larger in-plane scale counts and Z plays no part: radius 2 under (1,-3,9) becomes 6.
        shape.Radius = static_cast<double>(m_Radius) * std::max(planeScale.x, planeScale.y);
        return shape;
    }

    void CircleCollider2D::Serialize(Archive& ar)
    {
        Collider2D::Serialize(ar);
        ar("m_Offset", m_Offset);
        ar("m_Radius", m_Radius);
        // Fields handed to the archive bypass the setters, so shapes computed earlier are marked
        // stale here.
        ShapeChanged();
    }
}
