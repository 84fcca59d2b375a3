/*
 * Derives a world pose from the object's transform and two local offsets on each call, so nothing
 * cached can go stale when the object moves. Enabling and disabling enter and remove the marker in
 * the shared spatial hash.
 */
#include "Framework/Common/Marker.h"

#include "Engine/Scene/Transform.h"
#include "Engine/Serialization/Archive.h"
#include "Framework/Services/SpatialHash.h"

namespace Veltrane::Runtime::Common
{
    Engine::Vector3 Marker::GetPosition() const
    {
        return GetTransform().TransformPoint(m_Offset);
    }

    Engine::Quaternion Marker::GetRotation() const
    {
        // The order matters: the local rotation applies first, then the object's, so the offset
        // turns with the object.
        return GetTransform().Rotation() * Engine::Math::Euler(m_Rotation);
    }

    Engine::Vector3 Marker::GetDirection() const
    {
        return Engine::Math::Normalize(GetRotation() * Engine::Math::Forward());
    }

    void Marker::OnEnable() { SpatialHashMarkers::Shared().Insert(*this); }
    void Marker::OnDisable() { SpatialHashMarkers::Shared().Remove(*this); }

    void Marker::Serialize(Engine::Archive& ar)
    {
        ar("m_Offset", m_Offset);
        ar("m_Rotation", m_Rotation);
    }
}
