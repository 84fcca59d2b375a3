/*
 * Derives world values by walking up the parent chain and turns world values back into local ones
 * for the setters. Only local values are stored, so moving a parent moves its children without
 * touching them. Each world setter ends in Touch, which is how holders of derived data learn of
 * the change.
 */
#include "Engine/Scene/Transform.h"

#include "Engine/Scene/GameObject.h"

namespace Engine
{
    namespace
    {
        // An axis with zero scale gives 0 instead of infinity or NaN: (4, 3, 2) over (2, 0, 1) is
        // (2, 0, 2).
        glm::vec3 SafeDivide(const glm::vec3& v, const glm::vec3& scale)
        {
            glm::vec3 r;
            for (int i = 0; i < 3; ++i) r[i] = scale[i] == 0.0f ? 0.0f : v[i] / scale[i];
            return r;
        }
    }

    Transform* Transform::Parent() const
    {
        GameObject* parent = m_Owner->Parent();
        return parent ? &parent->GetTransform() : nullptr;
    }

    // A moved parent stamps only itself, so the chain is searched for the latest stamp: own 5
    // under a parent with 9 gives 9.
    uint64_t Transform::WorldStamp() const
    {
        uint64_t stamp = m_Stamp;
        for (const Transform* parent = Parent(); parent; parent = parent->Parent())
            if (parent->m_Stamp > stamp) stamp = parent->m_Stamp;
        return stamp;
    }

    glm::vec3 Transform::Position() const
    {
        const Transform* parent = Parent();
        return parent ? parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
    }

    glm::quat Transform::Rotation() const
    {
        const Transform* parent = Parent();
        // Normalized so that rounding does not build up along the chain.
        return parent ? glm::normalize(parent->Rotation() * m_LocalRotation) : m_LocalRotation;
    }

    glm::vec3 Transform::LossyScale() const
    {
        const Transform* parent = Parent();
        return parent ? parent->LossyScale() * m_LocalScale : m_LocalScale;
    }

    void Transform::SetPosition(const glm::vec3& position)
    {
        const Transform* parent = Parent();
        m_LocalPosition = parent ? parent->InverseTransformPoint(position) : position;
        Touch();
    }

    void Transform::SetRotation(const glm::quat& rotation)
    {
        const Transform* parent = Parent();
        m_LocalRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
        Touch();
    }

    void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation)
    {
        // The order is free: each conversion depends on the parent's pose, not on this
        // transform's.
        SetPosition(position);
        SetRotation(rotation);
    }

    glm::vec3 Transform::TransformPoint(const glm::vec3& local) const
    {
        return Position() + Rotation() * (LossyScale() * local);
    }

    glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const
    {
        // Undoes TransformPoint in reverse order: position, then rotation, then scale. An axis
        // with zero scale cannot be recovered and comes back as 0.
        return SafeDivide(glm::inverse(Rotation()) * (world - Position()), LossyScale());
    }

    glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const
    {
        return glm::inverse(Rotation()) * world;
    }

    glm::vec3 Transform::TransformVector(const glm::vec3& local) const
    {
        return Rotation() * (LossyScale() * local);
    }

    glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const
    {
        return SafeDivide(glm::inverse(Rotation()) * world, LossyScale());
    }
}
