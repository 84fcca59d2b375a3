/*
 * Checks single-ray queries against spheres, capsules and boxes by building a fresh scene, casting
 * one or more rays and comparing the hit with values worked out by hand. Two tests are tables
 * whose rows carry a function that builds the scene, so one loop body checks every shape the same
 * way. The remaining tests cover the choice among several shapes, the distance limit, triggers,
 * and rays whose input has no usable direction or length.
 */
#include "Tests/Engine/Physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine::Testing
{
    namespace
    {
        void ExpectVector(const glm::vec3& actual, const glm::vec3& expected, const char* what)
        {
            // Compares with a few units of float rounding allowed, and names the case and axis,
            // since one table loop reports for many rows.
            for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << " axis " << i;
        }
    }

    TEST(PhysicsRaycast, HitsEachShapeAtItsSurfaceWithItsNormal)
    {
        struct Case
        {
            const char* Name;
            // A plain function pointer is enough because the lambdas in the table capture nothing
            // and receive the scene as an argument.
            void (*Make)(Scene&);
            glm::vec3 Origin;
            glm::vec3 Direction;
            float Distance;
            glm::vec3 Normal;
        };
        // The off-centre ray passes 0.6 from the centre of a unit sphere, so it enters sqrt(1 -
        // 0.36) = 0.8 before z = 5, at 4.2. CycleAxes turns the box size (1, 2, 4) into world
        // extents of 4 along X, 1 along Y and 2 along Z. The ray along X therefore stops at 10 - 2
        // = 8, and the one along Y, from -5, stops at -0.5 after 4.5. The tangent and grazing rows
        // require that merely touching a surface counts as a hit.
        const Case cases[] = {
            {"sphere", [](Scene& s) { AddSphere(Place(s, "T", {0, 0, 5}), 1.0f); }, {0, 0, 0}, {0, 0, 1}, 4.0f, {0, 0, -1}},
            {"sphere, off centre", [](Scene& s) { AddSphere(Place(s, "T", {0, 0, 5}), 1.0f); }, {0.6f, 0, 0}, {0, 0, 1}, 4.2f, {0.6f, 0, -0.8f}},
            {"sphere, tangent", [](Scene& s) { AddSphere(Place(s, "T", {0, 0, 5}), 1.0f); }, {1, 0, 0}, {0, 0, 1}, 5.0f, {1, 0, 0}},
            {"capsule side", [](Scene& s) { Place(s, "T", {3, 0, 0}).AddComponent<CapsuleCollider>(); },
             {0, 0.25f, 0}, {1, 0, 0}, 2.5f, {-1, 0, 0}},
            {"capsule cap, along its axis", [](Scene& s) { s.CreateGameObject("T").AddComponent<CapsuleCollider>(); },
             {0, -5, 0}, {0, 1, 0}, 4.0f, {0, -1, 0}},
            {"box face", [](Scene& s) { AddBox(Place(s, "T", {0, 0, 5}), {2, 2, 2}); }, {0.5f, 0.5f, 0}, {0, 0, 1}, 4.0f, {0, 0, -1}},
            {"box, grazing a face", [](Scene& s) { AddBox(Place(s, "T", {5, 0, 0}), {1, 1, 1}); }, {0, 0.5f, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
            {"rotated box", [](Scene& s) { AddBox(Place(s, "T", {10, 0, 0}, CycleAxes()), {1, 2, 4}); }, {0, 0, 0}, {1, 0, 0}, 8.0f, {-1, 0, 0}},
            {"rotated box, thin side", [](Scene& s) { AddBox(Place(s, "T", {10, 0, 0}, CycleAxes()), {1, 2, 4}); }, {10, -5, 0}, {0, 1, 0}, 4.5f, {0, -1, 0}},
            {"direction not unit", [](Scene& s) { AddSphere(Place(s, "T", {0, 0, 5}), 1.0f); }, {0, 0, 0}, {0, 0, 10}, 4.0f, {0, 0, -1}},
        };
        for (const Case& c : cases)
        {
            Scene scene;
            c.Make(scene);
            RaycastHit hit;
            // A failed assertion leaves the whole test, which keeps the checks below from reading
            // a hit that was not filled in.
            ASSERT_TRUE(PhysicsWorld::For(scene).Raycast(c.Origin, c.Direction, hit)) << c.Name;
            EXPECT_FLOAT_EQ(hit.Distance, c.Distance) << c.Name;
            ExpectVector(hit.Normal, c.Normal, c.Name);
            // Distance is in world units, not in multiples of the direction. The direction (0, 0,
            // 10) must still give 4 and not 0.4, so it is normalised before the expected point is
            // computed.
            ExpectVector(hit.Point, c.Origin + glm::normalize(c.Direction) * c.Distance, c.Name);
            ASSERT_NE(hit.Collider, nullptr) << c.Name;
            EXPECT_EQ(hit.Collider->GetGameObject().Name(), "T") << c.Name;
        }
    }

    TEST(PhysicsRaycast, AnswersTheNearestHitWhateverTheRegistrationOrder)
    {
        Scene scene;
        // The nearest shape is added between the other two, so neither "first added wins" nor
        // "last added wins" would pass.
        AddSphere(Place(scene, "Far sphere", {0, 0, 9}), 1.0f);
        AddBox(Place(scene, "Near box", {0, 0, 3}), {1, 1, 1});
        AddCapsule(Place(scene, "Middle capsule", {0, 0, 6}), 0.5f, 2.0f, CapsuleCollider::DIRECTION_X);
        RaycastHit hit;
        ASSERT_TRUE(PhysicsWorld::For(scene).Raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.Collider->GetGameObject().Name(), "Near box");
        // The box is 1 deep around z = 3, so its front face lies at 2.5. The second ray starts at
        // 4.5, past the box, and meets the capsule lying along X at 6 - 0.5 = 5.5, a distance of
        // 1.
        EXPECT_FLOAT_EQ(hit.Distance, 2.5f);
        // Behind the ray's origin nothing counts.
        ASSERT_TRUE(PhysicsWorld::For(scene).Raycast({0, 0, 4.5f}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.Collider->GetGameObject().Name(), "Middle capsule");
        EXPECT_FLOAT_EQ(hit.Distance, 1.0f);
    }

    TEST(PhysicsRaycast, MaxDistanceIncludesAHitExactlyThere)
    {
        Scene scene;
        AddSphere(Place(scene, "T", {0, 0, 5}), 1.0f);
        PhysicsWorld& world = PhysicsWorld::For(scene);
        RaycastHit hit;
        // The sphere's front is exactly 4 away, so the limit is inclusive and a limit of 4 - 1/256
        // already misses.
        EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));
        EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f - BEYOND));
        EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, -1.0f));
        // Every ordered comparison with NaN is false, so a test of the form "distance > limit"
        // alone would let this hit through.
        EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, std::numeric_limits<float>::quiet_NaN()));
    }

    TEST(PhysicsRaycast, StartingInsideAShapeHitsItAtDistanceZero)
    {
        struct Case
        {
            const char* Name;
            void (*Make)(Scene&);
            glm::vec3 Origin;
        };
        // The surface point (1, 0, 0) counts as inside. The point x = 11.5 lies in the box only
        // because rotation makes it reach from 8 to 12 along X; unrotated it would end at 10.5.
        const Case cases[] = {
            {"sphere", [](Scene& s) { AddSphere(Place(s, "T", {0, 0, 0}), 1.0f); }, {0.25f, 0, 0}},
            {"sphere surface", [](Scene& s) { AddSphere(Place(s, "T", {0, 0, 0}), 1.0f); }, {1, 0, 0}},
            {"capsule", [](Scene& s) { s.CreateGameObject("T").AddComponent<CapsuleCollider>(); }, {0, 0.75f, 0}},
            {"rotated box", [](Scene& s) { AddBox(Place(s, "T", {10, 0, 0}, CycleAxes()), {1, 2, 4}); }, {11.5f, 0, 0}},
        };
        for (const Case& c : cases)
        {
            Scene scene;
            c.Make(scene);
            // Gives the rays near the Z axis something else to hit, so a query that skipped the
            // shape around its origin would answer "Ahead" instead of "T".
            AddSphere(Place(scene, "Ahead", {0, 0, 20}), 1.0f);
            RaycastHit hit;
            ASSERT_TRUE(PhysicsWorld::For(scene).Raycast(c.Origin, {0, 0, 1}, hit)) << c.Name;
            EXPECT_EQ(hit.Collider->GetGameObject().Name(), "T") << c.Name;
            EXPECT_EQ(hit.Distance, 0.0f) << c.Name;
            ExpectVector(hit.Point, c.Origin, c.Name);
            // No surface was crossed, so the normal is expected to be the reversed ray direction,
            // whatever the shape.
            ExpectVector(hit.Normal, {0, 0, -1}, c.Name);
        }
    }

    TEST(PhysicsRaycast, MissesResetTheHitAndIgnoreTriggersUnlessAsked)
    {
        Scene scene;
        SphereCollider& trigger = AddSphere(Place(scene, "Trigger", {0, 0, 5}), 1.0f);
        trigger.SetIsTrigger(true);
        PhysicsWorld& world = PhysicsWorld::For(scene);

        RaycastHit hit;
        // Fills the hit with stale values first, so the checks after the miss can tell a reset
        // from a hit that was never touched.
        hit.Collider = &trigger;
        hit.Distance = 7.0f;
        EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.Collider, nullptr);
        EXPECT_EQ(hit.Distance, 0.0f);

        // The final true lets triggers count. The misses below pass it too, so their cause is the
        // direction and not the trigger flag.
        ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, -1, true));
        EXPECT_EQ(hit.Collider, &trigger);

        EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, hit, 10.0f, -1, true)) << "pointing away";
        EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, hit, 10.0f, -1, true)) << "zero direction";
        EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, std::numeric_limits<float>::infinity()}, hit, 10.0f, -1, true))
            << "infinite direction";
        EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, std::numeric_limits<float>::quiet_NaN(), 1}, hit, 10.0f, -1, true))
            << "NaN direction";
    }
}
