/*
 * Checks where a striker's shape looks for colliders and what it reports for them. OnBegin fixes
 * the pose a sweep starts from, the test then moves or turns the section, and OnUpdate samples
 * from the last pose to the current one in the given number of steps. The pose reached becomes the
 * start of the next sweep. Expected hits follow from plain distances: a sphere finds a target when
 * their centres are no further apart than the sum of the radii.
 */
#include "Tests/Melee/Striker/StrikerFixture.h"

#include "Engine/Core/Errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        using Engine::Vector3;

        class StrikerShapeTest : public MeleeTest
        {
        };

        // A sweep of n steps makes n + 1 queries, both ends included: from x = 1 to x = 5 in four
        // steps it samples 1, 2, 3, 4 and 5. When neither position nor rotation changes
        // noticeably, it stops after the first.
        TEST_F(StrikerShapeTest, SweepQueriesEachDistinctSampleAndStopsEarlyAtRest)
        {
            struct Case
            {
                const char* name;
                Vector3 move;          // applied to the section between begin and the update
                float yaw;             // degrees about up, applied likewise
                int32_t predictions;
                std::vector<Vector3> queries;
            };
            // In the small move each of the four steps covers 0.0000025. Its one query is expected
            // at the starting pose: the end pose lies 0.00001 away, outside the 1e-6 tolerance
            // used below.
            const std::vector<Case> cases = {
                {"resting: one query at the current pose", {0, 0, 0}, 0, 4, {{1, 0, 0}}},
                {"moved by d in four steps: five queries along the path", {4, 0, 0}, 0, 4,
                 {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}},
                {"turned only: rotation alone is movement", {0, 0, 0}, 90, 2, {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
                {"moved less than 1e-5 per step: one query", {0.00001f, 0, 0}, 0, 4, {{1, 0, 0}}},
                {"no predictions sweeps in one step", {4, 0, 0}, 0, 0, {{1, 0, 0}, {5, 0, 0}}},
            };
            for (const Case& c : cases)
            {
                // A scene and a shape for each case, so the recorded queries start empty and no
                // pose carries over.
                Engine::Scene local;
                Engine::GameObject& section = Place(local, "Blade", {1, 0, 0});
                Striker* striker = nullptr;
                RecordingSphere& shape = AddStriker<RecordingSphere>(section, striker);
                local.Step(FRAME);

                // Must come before the move. Begun at the moved pose, the striker would have no
                // path to sweep and would query once.
                striker->OnBegin(nullptr, nullptr);
                section.GetTransform().SetLocalPosition(Vector3(1, 0, 0) + c.move);
                section.GetTransform().SetLocalRotation(Engine::Math::Euler(0, c.yaw, 0));
                local.Step(FRAME);
                (void)striker->OnUpdate(c.predictions);

                // Fatal on a mismatch, because the loop below indexes both lists by the expected
                // size.
                ASSERT_EQ(shape.Queries.size(), c.queries.size()) << c.name;
                for (size_t i = 0; i < c.queries.size(); ++i)
                    EXPECT_NEAR(Engine::Math::Distance(shape.Queries[i], c.queries[i]), 0.0f, 1e-6f) << c.name << " #" << i;
                // A request for 0 predictions is raised to at least 1, which gives that case its
                // two queries, at the start and at the end.
                EXPECT_GE(shape.Predictions(), 1) << c.name;
            }
        }

        TEST_F(StrikerShapeTest, RestingStrikerRunsOneQueryPerFrame)
        {
            Engine::GameObject& section = Place(scene, "Blade", {0, 0, 0});
            Striker* striker = nullptr;
            RecordingSphere& shape = AddStriker<RecordingSphere>(section, striker);
            striker->OnBegin(nullptr, nullptr);
            for (int frame = 1; frame <= 3; ++frame)
            {
                Step();
                (void)striker->OnUpdate(8);
                // The recorded list is not cleared between frames, so its size equals the frame
                // number only if each update adds one query, even with 8 predictions asked for.
                EXPECT_EQ(shape.Queries.size(), static_cast<size_t>(frame));
            }
        }

        TEST_F(StrikerShapeTest, EachSweptObjectIsReportedOnceInOrderOfFirstDetection)
        {
            // A sphere of radius 0.5 swept from x = 0 to x = 4 samples at x = 0, 1, 2, 3, 4.
            Engine::GameObject& section = Place(scene, "Blade", {0, 0, 0});
            Striker* striker = nullptr;
            AddStriker<StrikerSphere>(section, striker).SetRadius(0.5f);
            // Every bit but bit 3 stays set, so the mask drops layer 3 alone, the one Hidden is
            // put on.
            striker->SetLayerMask(~(1 << 3));

            // Placed first but reached last: the sample at x = 3 is 1 away, beyond 0.5 + 0.25. The
            // expected order therefore cannot come from the order of creation.
            PlaceTarget(scene, "Late", {4, 0, 0}, 0.25f);
            // Two colliders of one object, both found at x = 3.
            Engine::GameObject& twin = PlaceTarget(scene, "Twin", {3, 0, 0.5f}, 0.25f);
            // Both colliders are 0.5 from the sample at x = 3 and out of reach at x = 2 and x = 4,
            // where the distance is about 1.12. The object must still be reported once.
            twin.AddComponent<Engine::SphereCollider>().SetRadius(0.4f);
            // Found at x = 2 and again at x = 3 (registered after Twin, first seen before it).
            PlaceTarget(scene, "Middle", {2.5f, 0, 0}, 0.25f);
            // At x = 1 the centres are 0.25 apart, within 0.5 + 0.1. From x = 0 or x = 2 they are
            // about 1.03 apart, so a single sample finds it.
            PlaceTarget(scene, "Early", {1, 0, 0.25f}, 0.1f);
            // In reach of every sample but a trigger, or on a layer the mask leaves out.
            PlaceTarget(scene, "Zone", {2, 0, 0}, 3.0f).GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
            PlaceTarget(scene, "Hidden", {2, 0, 0}, 3.0f).SetLayer(3);

            Step();
            striker->OnBegin(nullptr, nullptr);
            section.GetTransform().SetLocalPosition({4, 0, 0});
            Step();
            const std::vector<StrikeOutput> outputs = striker->OnUpdate(4);

            ASSERT_EQ(Names(outputs), (std::vector<std::string>{"Early", "Middle", "Twin", "Late"}));
            // A sphere reports the centre of the sample that first found the object, not a contact
            // point. Early lies at z = 0.25 but gets (1, 0, 0), and Middle keeps x = 2 although x
            // = 3 finds it again.
            const std::vector<Vector3> points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
            for (size_t i = 0; i < points.size(); ++i)
                EXPECT_NEAR(Engine::Math::Distance(outputs[i].Point(), points[i]), 0.0f, 1e-6f) << Names(outputs)[i];
        }

        TEST_F(StrikerShapeTest, OnlyTheFirstTwentyFiveCollidersOfOneQueryAreSeen)
        {
            // All 30 share the origin, so one query overlaps every one of them and only the
            // capacity limits the result.
            for (int i = 0; i < 30; ++i) PlaceTarget(scene, "Target" + std::to_string(i), {0, 0, 0}, 0.5f);
            Engine::GameObject& section = Place(scene, "Blade", {0, 0, 0});
            Striker* striker = nullptr;
            AddStriker<StrikerSphere>(section, striker);
            Step();

            striker->OnBegin(nullptr, nullptr);
            const std::vector<StrikeOutput> outputs = striker->OnUpdate(1);

            ASSERT_EQ(outputs.size(), TStrikerShape::HITS_CAPACITY);
            // The ones kept are the first placed, in that order; the later targets are dropped
            // without an error.
            for (size_t i = 0; i < outputs.size(); ++i) EXPECT_EQ(NameOf(outputs[i].HitObject()), "Target" + std::to_string(i));
        }

        // The segment reaches half the height to each side of the centre, so height 2 along X runs
        // from x = -1 to x = 1. The hit object's position is projected onto it and clamped to its
        // ends: x = 5 gives 1, x = -7 gives -1.
        TEST_F(StrikerShapeTest, CapsulePointIsTheNearestPointOfItsSegmentToTheHitObject)
        {
            struct Case
            {
                const char* name;
                StrikerCapsule::Direction direction;
                float yaw;      // of the section, degrees about up
                float height;
                Vector3 origin; // of the hit object; its collider sits on the capsule
                Vector3 point;
            };
            using D = StrikerCapsule::Direction;
            // A yaw of 90 turns forward onto the X axis, which is why x = 0.75 survives there
            // while z = 4 is dropped. With height 0 both ends meet in the centre, so there is no
            // length to project onto.
            const std::vector<Case> cases = {
                {"beside the segment", D::X, 0, 2, {0.5f, 3, 0}, {0.5f, 0, 0}},
                {"past the first end clamps to it", D::X, 0, 2, {5, 0, 0}, {1, 0, 0}},
                {"past the second end clamps to it", D::X, 0, 2, {-7, 1, 0}, {-1, 0, 0}},
                {"along up", D::Y, 0, 2, {3, 0.25f, 0}, {0, 0.25f, 0}},
                {"along forward, turned to the right", D::Z, 90, 2, {0.75f, 0, 4}, {0.75f, 0, 0}},
                {"height 0 answers the centre", D::X, 0, 0, {5, 2, 1}, {0, 0, 0}},
            };
            for (const Case& c : cases)
            {
                Engine::Scene local;
                Engine::GameObject& section = Place(local, "Blade", {0, 0, 0});
                section.GetTransform().SetLocalRotation(Engine::Math::Euler(0, c.yaw, 0));
                Striker* striker = nullptr;
                StrikerCapsule& capsule = AddStriker<StrikerCapsule>(section, striker);
                capsule.SetDirection(c.direction);
                capsule.SetHeight(c.height);
                Engine::GameObject& target = Place(local, "Target", c.origin);
                auto& collider = target.AddComponent<Engine::SphereCollider>();
                // Cancels the object's own position, so the collider sits at the world origin and
                // is hit however far away the object is. The expected points then show that the
                // object's position is measured, not its collider's.
                collider.SetCenter(-c.origin);
                collider.SetRadius(0.25f);
                local.Step(FRAME);

                striker->OnBegin(nullptr, nullptr);
                const std::vector<StrikeOutput> outputs = striker->OnUpdate(1);

                ASSERT_EQ(outputs.size(), 1u) << c.name;
                EXPECT_NEAR(Engine::Math::Distance(outputs[0].Point(), c.point), 0.0f, 1e-5f)
                    << c.name << ": (" << outputs[0].Point().x << ", " << outputs[0].Point().y << ", "
                    << outputs[0].Point().z << ")";
            }
        }

        TEST_F(StrikerShapeTest, CapsuleCastsAlongItsDirectionAndRefusesAnUnknownOne)
        {
            // Height 2 along X reaches x = +-1.1; along Y it does not.
            PlaceTarget(scene, "Side", {1.5f, 0, 0}, 0.45f);
            Engine::GameObject& section = Place(scene, "Blade", {0, 0, 0});
            Striker* striker = nullptr;
            StrikerCapsule& capsule = AddStriker<StrikerCapsule>(section, striker);
            // Half the height plus the default radius of 0.1 gives the reach of 1.1. The target's
            // near side is at 1.5 - 0.45 = 1.05, so the two overlap by 0.05.
            capsule.SetHeight(2.0f);
            Step();
            striker->OnBegin(nullptr, nullptr);
            EXPECT_EQ(Names(striker->OnUpdate(1)), std::vector<std::string>{"Side"});

            // Read again at the next cast, so no new OnBegin is needed. Along Y the capsule
            // reaches only 0.1 sideways.
            capsule.SetDirection(StrikerCapsule::Direction::Y);
            EXPECT_TRUE(striker->OnUpdate(1).empty());

            // The setter accepts the value; the error comes from the update that has to cast with
            // it.
            capsule.SetDirection(static_cast<StrikerCapsule::Direction>(3));
            EXPECT_THROW((void)striker->OnUpdate(1), Engine::ArgumentOutOfRange);
        }

        TEST_F(StrikerShapeTest, OffsetFollowsTheSectionsScaleButTheRadiusDoesNot)
        {
            Engine::GameObject& section = Place(scene, "Blade", {0, 0, 0});
            section.GetTransform().SetLocalScale({2, 2, 2});
            Striker* striker = nullptr;
            StrikerSphere& sphere = AddStriker<StrikerSphere>(section, striker);
            // An offset of 1 under a scale of 2 puts the centre at z = 2, which is also the point
            // expected below.
            sphere.SetPosition({0, 0, 1});
            // 0.4 from the shape's centre at z = 2; 1 from it, in reach only of a radius scaled by 2.
            PlaceTarget(scene, "Near", {0, 0, 2.4f}, 0.05f);
            // With the default radius of 0.5, Near is found because 0.4 is within 0.55, and Far is
            // missed because 1 is not. A radius doubled to 1 would reach 1.05 and find both.
            PlaceTarget(scene, "Far", {0, 0, 3.0f}, 0.05f);
            Step();

            striker->OnBegin(nullptr, nullptr);
            const std::vector<StrikeOutput> outputs = striker->OnUpdate(1);

            ASSERT_EQ(Names(outputs), std::vector<std::string>{"Near"});
            EXPECT_NEAR(Engine::Math::Distance(outputs[0].Point(), Vector3(0, 0, 2)), 0.0f, 1e-6f);
        }

        // OnStop clears the collecting flag but keeps the last pose, and an update after it still
        // sweeps.
        TEST_F(StrikerShapeTest, CollectAfterStopSweepsOnFromTheLastPose)
        {
            Engine::GameObject& section = Place(scene, "Blade", {0, 0, 0});
            Striker* striker = nullptr;
            RecordingSphere& shape = AddStriker<RecordingSphere>(section, striker);
            Step();
            striker->OnBegin(nullptr, nullptr);
            EXPECT_TRUE(shape.IsCollecting());
            section.GetTransform().SetLocalPosition({1, 0, 0});
            (void)striker->OnUpdate(1);
            striker->OnStop();
            EXPECT_FALSE(shape.IsCollecting());

            section.GetTransform().SetLocalPosition({3, 0, 0});
            // Drops the queries of the first update, at x = 0 and x = 1, leaving those made after
            // the stop.
            shape.Queries.clear();
            (void)striker->OnUpdate(2);
            ASSERT_EQ(shape.Queries.size(), 3u);
            // The path starts at x = 1, where the last update ended, and not at x = 0, where
            // OnBegin was called.
            EXPECT_EQ(shape.Queries[0], Vector3(1, 0, 0));
            EXPECT_EQ(shape.Queries[1], Vector3(2, 0, 0));
            EXPECT_EQ(shape.Queries[2], Vector3(3, 0, 0));
        }
    }
}
