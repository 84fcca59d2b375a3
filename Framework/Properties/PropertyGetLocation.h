#pragma once

#include "Engine/Serialization/Enum.h"
#include "Framework/Common/Location.h"
#include "Framework/Properties/PropertyGet.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetPosition.h"
#include "Framework/Properties/PropertyGetRotation.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    class PropertyTypeGetLocation : public TPropertyTypeGet<Location>
    {
    };

    class PropertyGetLocation : public PropertyGet<PropertyTypeGetLocation>
    {
    public:
        // The empty location.
        PropertyGetLocation();
        explicit PropertyGetLocation(std::unique_ptr<PropertyTypeGetLocation> kind) : PropertyGet(std::move(kind)) {}
    };

    // The empty location (neither a position nor a rotation). Label "(none)".
    class GetLocationNone : public PropertyTypeGetLocation
    {
    public:
        Location Get(const Args&) const override { return {}; }
        std::string String() const override { return NONE_LABEL; }

        static PropertyGetLocation Create();
    };

    // A position and no rotation. Label: the position's.
    class GetLocationPosition : public PropertyTypeGetLocation
    {
    public:
        GetLocationPosition() = default;
        explicit GetLocationPosition(PropertyGetPosition position) : m_Position(std::move(position)) {}

        Location Get(const Args& args) const override { return Location(m_Position.Get(args)); }
        std::string String() const override { return m_Position.String(); }
        void Serialize(Engine::Archive& ar) override { ar("m_Position", m_Position); }

        static PropertyGetLocation Create(PropertyGetPosition position = {});

    private:
        PropertyGetPosition m_Position;
    };

    // A position and a rotation. Label "{position}, {rotation}".
    class GetLocationPositionRotation : public PropertyTypeGetLocation
    {
    public:
        GetLocationPositionRotation() = default;
        GetLocationPositionRotation(PropertyGetPosition position, PropertyGetRotation rotation)
            : m_Position(std::move(position)), m_Rotation(std::move(rotation))
        {
        }

        Location Get(const Args& args) const override;
        std::string String() const override { return m_Position.String() + ", " + m_Rotation.String(); }
        void Serialize(Engine::Archive& ar) override;

        static PropertyGetLocation Create(PropertyGetPosition position = {}, PropertyGetRotation rotation = {});

    private:
        PropertyGetPosition m_Position;
        PropertyGetRotation m_Rotation;
    };

    // The point and direction of the marker on an object, as they are now; the empty location when the
    // object or its marker is missing. Label: the object property's.
    class GetLocationMarker : public PropertyTypeGetLocation
    {
    public:
        GetLocationMarker() = default;
        explicit GetLocationMarker(PropertyGetGameObject marker) : m_Marker(std::move(marker)) {}

        Location Get(const Args& args) const override;
        std::string String() const override { return m_Marker.String(); }
        void Serialize(Engine::Archive& ar) override { ar("m_Marker", m_Marker); }

        static PropertyGetLocation Create(PropertyGetGameObject marker = {});

    private:
        PropertyGetGameObject m_Marker;
    };

    // Which differences between the two tracked objects count.
    enum class TrackAxes : int32_t
    {
        // The vertical difference is ignored: the location keeps the "from" object's height and the
        // rotation only turns about the vertical.
        Horizontal = 0,
        All = 1,
    };
    VELTRANE_ENUM(TrackAxes, {{TrackAxes::Horizontal, "Horizontal"}, {TrackAxes::All, "All"}})

    // A location that brings a "from" object up to a "to" object: the point m_Distance short of "to"
    // on the line from "from", facing "to" when m_RotateTowards is set. Subclasses supply the two
    // objects; either missing gives the empty location. When the two coincide (or are the same object)
    // the location is the "from" object's position, without a rotation.
    //
    // Stored fields: m_Distance (default 1), m_Axes (default Horizontal), m_RotateTowards (default true).
    class TGetLocationTrack : public PropertyTypeGetLocation
    {
    public:
        Location Get(const Args& args) const override;
        void Serialize(Engine::Archive& ar) override;

        float Distance() const { return m_Distance; }
        TrackAxes Axes() const { return m_Axes; }
        bool RotateTowards() const { return m_RotateTowards; }
        void SetDistance(float distance) { m_Distance = distance; }
        void SetAxes(TrackAxes axes) { m_Axes = axes; }
        void SetRotateTowards(bool rotate) { m_RotateTowards = rotate; }

    protected:
        virtual Engine::GameObject* From(const Args& args) const = 0;
        virtual Engine::GameObject* To(const Args& args) const = 0;

    private:
        float m_Distance = 1.0f;
        TrackAxes m_Axes = TrackAxes::Horizontal;
        bool m_RotateTowards = true;
    };
}
