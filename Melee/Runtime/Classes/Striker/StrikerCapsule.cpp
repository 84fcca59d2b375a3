/*
 * Queries the physics world with a capsule and picks each hit point on its centre line. Query and
 * hit point build the same segment, centred on the sample position and running half of m_Height
 * each way along the axis m_Direction selects, so the two must change together.
 */
#include "Melee/Runtime/Classes/Striker/StrikerCapsule.h"

#include "Engine/Core/Errors.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Archive.h"

#include <limits>

namespace Veltrane::Runtime::Melee
{
    Engine::Vector3 StrikerCapsule::Axis(const Engine::Quaternion& rotation) const
    {
        switch (m_Direction)
        {
            case Direction::X: return rotation * Engine::Math::Right();
            case Direction::Y: return rotation * Engine::Math::Up();
            case Direction::Z: return rotation * Engine::Math::Forward();
        }
        throw Engine::ArgumentOutOfRange("m_Direction");
    }

    int StrikerCapsule::Cast(Engine::Scene& scene, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                             int32_t layerMask)
    {
        // At identity rotation with direction X and height 1, the ends lie 0.5 to either side of
        // the position. The radius comes on top: 0.1 makes the capsule 1.2 long from tip to tip.
        const Engine::Vector3 half = Axis(rotation) * (m_Height / 2.0f);
        return Engine::PhysicsWorld::For(scene).OverlapCapsuleNonAlloc(position + half, position - half, m_Radius,
                                                                       HITS, layerMask);
    }

    Engine::Vector3 StrikerCapsule::GetPoint(const Engine::GameObject& hitObject, const Engine::Vector3& position,
                                             const Engine::Quaternion& rotation) const
    {
        const Engine::Vector3 half = Axis(rotation) * (m_Height / 2.0f);
        const Engine::Vector3 first = position + half;
        const Engine::Vector3 segment = (position - half) - first;
        const float length = Engine::Math::Magnitude(segment);
        // Only a length of zero is below the smallest positive float; returning here avoids
        // dividing by it.
        if (length < std::numeric_limits<float>::denorm_min()) return first;

        const Engine::Vector3 direction = segment / length;
        const float along = Engine::Math::Dot(hitObject.GetTransform().Position() - first, direction);
        // The object's origin is projected on the segment and held between its ends: on a length
        // of 1, 0.4 stays 0.4 and 1.3 becomes 1.
        return first + direction * Engine::Math::Clamp(along, 0.0f, length);
    }

    void StrikerCapsule::Serialize(Engine::Archive& ar)
    {
        ar("m_Position", m_Position);
        ar("m_Height", m_Height);
        ar("m_Radius", m_Radius);
        ar("m_Direction", m_Direction);
    }
}
