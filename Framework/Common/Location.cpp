/*
 * Copies the current world pose of a marker or scene object into a Location, so a Location already
 * made does not follow later movement.
 */
#include "Framework/Common/Location.h"

#include "Framework/Common/Marker.h"

#include "Engine/Scene/GameObject.h"

namespace Veltrane::Runtime::Common
{
    Location Location::FromMarker(const Marker* marker)
    {
        if (!marker) return {};
        return Location(marker->GetPosition(), marker->GetRotation());
    }

    Location Location::FromObject(const Engine::GameObject* object)
    {
        if (!object) return {};
        const Engine::Transform& transform = object->GetTransform();
        return Location(transform.Position(), transform.Rotation());
    }
}
