/*
 * Builds locations from other properties: each Get reads its nested properties with the same
 * context and combines the answers. An empty Location stands for "nothing found", so the kinds
 * that depend on objects return it instead of failing. The tracking kind computes a stopping point
 * from two live objects that its subclasses supply.
 */
#include "Framework/Properties/PropertyGetLocation.h"

#include "Engine/Core/Errors.h"
#include "Framework/Common/Marker.h"

namespace Veltrane::Runtime::Common
{
    PropertyGetLocation::PropertyGetLocation() : PropertyGet(std::make_unique<GetLocationNone>()) {}

    PropertyGetLocation GetLocationNone::Create() { return PropertyGetLocation(); }

    PropertyGetLocation GetLocationPosition::Create(PropertyGetPosition position)
    {
        return PropertyGetLocation(std::make_unique<GetLocationPosition>(std::move(position)));
    }

    Location GetLocationPositionRotation::Get(const Args& args) const
    {
        return Location(m_Position.Get(args), m_Rotation.Get(args));
    }

    void GetLocationPositionRotation::Serialize(Engine::Archive& ar)
    {
        ar("m_Position", m_Position);
        ar("m_Rotation", m_Rotation);
    }

    PropertyGetLocation GetLocationPositionRotation::Create(PropertyGetPosition position, PropertyGetRotation rotation)
    {
        return PropertyGetLocation(
            std::make_unique<GetLocationPositionRotation>(std::move(position), std::move(rotation)));
    }

    Location GetLocationMarker::Get(const Args& args) const
    {
        Engine::GameObject* object = m_Marker.Get(args);
        // Two lookups can fail here: a missing object is answered on this line, while an object
        // without a marker is left to Location::FromMarker.
        return object ? Location::FromMarker(object->GetComponent<Marker>()) : Location();
    }

    PropertyGetLocation GetLocationMarker::Create(PropertyGetGameObject marker)
    {
        return PropertyGetLocation(std::make_unique<GetLocationMarker>(std::move(marker)));
    }

    Location TGetLocationTrack::Get(const Args& args) const
    {
        const Engine::GameObject* from = From(args);
        const Engine::GameObject* to = To(args);
        // The subclass hooks may hand back destroyed objects, so liveness is tested here before a
        // transform is read.
        if (!from || !to || !from->IsAlive() || !to->IsAlive()) return {};

        const Engine::Vector3 start = from->GetTransform().Position();
        Engine::Vector3 difference = to->GetTransform().Position() - start;
        switch (m_Axes)
        {
            case TrackAxes::Horizontal: difference.y = 0.0f; break;
            case TrackAxes::All: break;
            // Reached only with two live objects, since the empty result above returns before
            // m_Axes is looked at.
            default: throw Engine::ArgumentOutOfRange("m_Axes");
        }

        const Engine::Vector3 direction = Engine::Math::Normalize(difference);
        // With Horizontal, objects directly above one another also end here, because dropping y
        // leaves no direction to step back along or to face.
        if (direction == Engine::Math::Zero()) return Location(start);

        // From (0, 0, 0) to (3, 2, 4) with Horizontal and distance 1: the difference is (3, 0, 4),
        // the direction (0.6, 0, 0.8) and the point (2.4, 0, 3.2). A distance greater than the gap
        // puts the point behind the start.
        const Engine::Vector3 position = start + difference - direction * m_Distance;
        if (!m_RotateTowards) return Location(position);
        return Location(position, Engine::Math::LookRotation(direction, Engine::Math::Up()));
    }

    void TGetLocationTrack::Serialize(Engine::Archive& ar)
    {
        ar("m_Distance", m_Distance);
        ar("m_Axes", m_Axes);
        ar("m_RotateTowards", m_RotateTowards);
    }
}
