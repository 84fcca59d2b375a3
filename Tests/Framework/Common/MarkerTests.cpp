/*
 * Checks how a Marker turns its object's transform and its own offsets into a point and a
 * direction, and how a Location carries that result. The single test takes one marker through the
 * bare transform, the offsets, a Location and a JSON round trip. The stages share that marker, so
 * the order matters: reading the stored JSON replaces the offsets that the earlier expectations
 * rely on.
 */
#include "Framework/Common/Location.h"
#include "Framework/Common/Marker.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Veltrane::Runtime::Common::Testing
{
    namespace
    {
        void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected)
        {
            EXPECT_NEAR(actual.x, expected.x, 1e-5f);
            EXPECT_NEAR(actual.y, expected.y, 1e-5f);
            EXPECT_NEAR(actual.z, expected.z, 1e-5f);
        }
    }

    TEST(Marker, MarksTheObjectsPointAndDirectionMovedByItsOffsets)
    {
        Engine::Scene scene;
        Engine::GameObject& object = scene.CreateGameObject("Spot");
        object.GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
        // A yaw of 90 degrees turns forward (0, 0, 1) into +X, hence Right below.
        object.GetTransform().SetRotation(Engine::Math::Euler(0.0f, 90.0f, 0.0f));
        Marker& marker = object.AddComponent<Marker>();

        ExpectNear(marker.GetPosition(), {1.0f, 0.0f, 2.0f});
        ExpectNear(marker.GetDirection(), Engine::Math::Right());

        // The yaw maps the local offset (0, 1, 2) to (2, 1, 0) in the world, which added to (1, 0,
        // 2) gives (3, 1, 2). The two yaws add up to 180 degrees, hence Back.
        marker.SetOffset({0.0f, 1.0f, 2.0f});
        marker.SetRotationOffset({0.0f, 90.0f, 0.0f});
        // The offset is in the object's space.
        ExpectNear(marker.GetPosition(), {3.0f, 1.0f, 2.0f});
        ExpectNear(marker.GetDirection(), Engine::Math::Back());

        Location location = Location::FromMarker(&marker);
        ASSERT_TRUE(location.HasPosition() && location.HasRotation());
        ExpectNear(*location.Position(), marker.GetPosition());
        EXPECT_EQ(location, marker.GetLocation());
        EXPECT_TRUE(Location::FromMarker(nullptr).IsEmpty());
        EXPECT_TRUE(Location::FromObject(nullptr).IsEmpty());

        nlohmann::json stored = {{"m_Offset", {{"x", 0.5}, {"y", 0.0}, {"z", -1.0}}}, {"m_Rotation", {{"x", 0.0}, {"y", 45.0}, {"z", 0.0}}}};
        Engine::Archive reader = Engine::Archive::Reader(stored, "Scene.json");
        marker.Serialize(reader);
        ExpectNear(marker.Offset(), {0.5f, 0.0f, -1.0f});
        nlohmann::json written;
        Engine::Archive writer = Engine::Archive::Writer(written);
        marker.Serialize(writer);
        // Exact equality works because 0.5, -1 and 45 survive the trip through float unchanged.
        EXPECT_EQ(written, stored);
    }
}
