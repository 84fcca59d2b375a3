/*
 * Finds the colliders overlapping a sphere around the sample position and reports that position as
 * the hit point, so the sample rotation affects neither.
 */
#include "Melee/Runtime/Classes/Striker/StrikerSphere.h"

#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Melee
{
    int StrikerSphere::Cast(Engine::Scene& scene, const Engine::Vector3& position, const Engine::Quaternion&,
                            int32_t layerMask)
    {
        return Engine::PhysicsWorld::For(scene).OverlapSphereNonAlloc(position, m_Radius, HITS, layerMask);
    }

    Engine::Vector3 StrikerSphere::GetPoint(const Engine::GameObject&, const Engine::Vector3& position,
                                            const Engine::Quaternion&) const
    {
        return position;
    }

    // Only the offset and the radius go through the archive; the poses recorded by the base do
    // not.
    void StrikerSphere::Serialize(Engine::Archive& ar)
    {
        ar("m_Position", m_Position);
        ar("m_Radius", m_Radius);
    }
}
