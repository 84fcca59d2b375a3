/*
 * Runs sphere and capsule overlap queries, and some raycasts, against colliders placed in real
 * scenes. The table tests send each row through RunCases, which builds a scene holding one
 * collider, lets Query choose the kind of query from the two points, and compares the number of
 * hits with 0 or 1. Rows come in pairs, one exactly touching and one just beyond. The other tests
 * cover what gets reported rather than where: triggers, layers, enabled and active state, result
 * order, full buffers, closest points, and the life of a world alongside its scene.
 */
#include "Tests/Engine/Physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Testing
{
    namespace
    {
        using Build = void (*)(Scene&);

        struct OverlapCase
        {
            const char* Name;
            // A plain function pointer, so a row can use a named function or a lambda, but the
            // lambda must not capture anything.
            Build Make;
            // A sphere query when both points are equal, a capsule query otherwise.
            glm::vec3 Point0;
            glm::vec3 Point1;
            float Radius;
            // A flag is enough because each Make adds exactly one collider, so the count can only
            // be 0 or 1.
            bool Expected;
        };

        int Query(PhysicsWorld& world, const OverlapCase& c, std::span<Collider*> results)
        {
            // The points are compared exactly, so a capsule query with coinciding ends cannot be
            // written as a row: it becomes a sphere query.
            if (c.Point0 == c.Point1) return world.OverlapSphereNonAlloc(c.Point0, c.Radius, results);
            return world.OverlapCapsuleNonAlloc(c.Point0, c.Point1, c.Radius, results);
        }

        void RunCases(const std::vector<OverlapCase>& cases)
        {
            for (const OverlapCase& c : cases)
            {
                // A new scene for each row keeps the colliders of earlier rows out of the count.
                Scene scene;
                c.Make(scene);
                // Larger than the one hit expected, so a collider reported twice shows up as a
                // count of 2 instead of being cut off.
                std::array<Collider*, 4> results{};
                EXPECT_EQ(Query(PhysicsWorld::For(scene), c, results), c.Expected ? 1 : 0) << c.Name;
            }
        }

        void UnitSphere(Scene& scene) { AddSphere(Place(scene, "Sphere", {0, 0, 0}), 0.5f); }
        // Nothing is configured, so the rows using this also pin down the component's defaults:
        // sides at a distance of 0.5 from the Y axis and caps ending at y = +-1.
        void UprightCapsule(Scene& scene) { scene.CreateGameObject("Capsule").AddComponent<CapsuleCollider>(); }
        // Also left at its defaults; the rows expect a cube with faces at +-0.5.
        void UnitBox(Scene& scene) { scene.CreateGameObject("Box").AddComponent<BoxCollider>(); }
        // World half extents (2, 0.5, 1) centred on (10, 0, 0).
        void CycledBox(Scene& scene) { AddBox(Place(scene, "Box", {10, 0, 0}, CycleAxes()), {1, 2, 4}); }
        // A Y capsule turned onto Z: end centres (0, 0, -1.5) and (0, 0, 1.5).
        void CycledCapsule(Scene& scene)
        {
            // The height includes the caps, so the end centres lie 4 / 2 - 0.5 = 1.5 from the
            // middle.
            AddCapsule(Place(scene, "Capsule", {0, 0, 0}, CycleAxes()), 0.5f, 4.0f, CapsuleCollider::DIRECTION_Y);
        }
    }

    TEST(PhysicsOverlap, SphereQueryTouchingEachShapeCountsAndJustBeyondDoesNot)
    {
        const float b = BEYOND;
        // Touching distances are chosen to come out exact. The diagonal sphere row has an offset
        // of (1.5, 2), length 2.5 = 0.5 + 2; the diagonal cap row has the same offset from the cap
        // centre (0, 0.5, 0). The box corner row is (0.75, 1) away from an edge, length 1.25. For
        // the turned box, 10 + 2 + 0.5 gives 12.5 on the long axis and 0.5 + 0.5 gives 1 on the
        // thin one.
        RunCases({
            {"sphere, along an axis", UnitSphere, {1.5f, 0, 0}, {1.5f, 0, 0}, 1.0f, true},
            {"sphere, along an axis, beyond", UnitSphere, {1.5f + b, 0, 0}, {1.5f + b, 0, 0}, 1.0f, false},
            {"sphere, diagonal", UnitSphere, {1.5f, 2, 0}, {1.5f, 2, 0}, 2.0f, true},
            {"sphere, diagonal, beyond", UnitSphere, {1.5f, 2 + b, 0}, {1.5f, 2 + b, 0}, 2.0f, false},
            {"capsule side", UprightCapsule, {0.75f, 0.25f, 0}, {0.75f, 0.25f, 0}, 0.25f, true},
            {"capsule side, beyond", UprightCapsule, {0.75f + b, 0.25f, 0}, {0.75f + b, 0.25f, 0}, 0.25f, false},
            {"capsule cap", UprightCapsule, {0, 1.25f, 0}, {0, 1.25f, 0}, 0.25f, true},
            {"capsule cap, beyond", UprightCapsule, {0, 1.25f + b, 0}, {0, 1.25f + b, 0}, 0.25f, false},
            {"capsule cap, diagonal", UprightCapsule, {1.5f, 2.5f, 0}, {1.5f, 2.5f, 0}, 2.0f, true},
            {"capsule cap, diagonal, beyond", UprightCapsule, {1.5f, 2.5f + b, 0}, {1.5f, 2.5f + b, 0}, 2.0f, false},
            {"box face", UnitBox, {1, 0, 0}, {1, 0, 0}, 0.5f, true},
            {"box face, beyond", UnitBox, {1 + b, 0, 0}, {1 + b, 0, 0}, 0.5f, false},
            {"box corner", UnitBox, {1.25f, 1.5f, 0.5f}, {1.25f, 1.5f, 0.5f}, 1.25f, true},
            {"box corner, beyond", UnitBox, {1.25f + b, 1.5f, 0.5f}, {1.25f + b, 1.5f, 0.5f}, 1.25f, false},
            {"centre inside box", UnitBox, {0.25f, 0, 0}, {0.25f, 0, 0}, 0.0f, true},
            {"rotated box, long axis", CycledBox, {12.5f, 0, 0}, {12.5f, 0, 0}, 0.5f, true},
            {"rotated box, long axis, beyond", CycledBox, {12.5f + b, 0, 0}, {12.5f + b, 0, 0}, 0.5f, false},
            {"rotated box, thin axis", CycledBox, {10, 1, 0}, {10, 1, 0}, 0.5f, true},
            {"rotated box, thin axis, beyond", CycledBox, {10, 1 + b, 0}, {10, 1 + b, 0}, 0.5f, false},
            {"rotated capsule cap", CycledCapsule, {0, 0, 2.25f}, {0, 0, 2.25f}, 0.25f, true},
            {"rotated capsule cap, beyond", CycledCapsule, {0, 0, 2.25f + b}, {0, 0, 2.25f + b}, 0.25f, false},
            {"rotated capsule side", CycledCapsule, {0, 0.75f, 1}, {0, 0.75f, 1}, 0.25f, true},
            {"rotated capsule side, beyond", CycledCapsule, {0, 0.75f + b, 1}, {0, 0.75f + b, 1}, 0.25f, false},
        });
    }

    TEST(PhysicsOverlap, CapsuleQueryTouchingEachShapeCountsAndJustBeyondDoesNot)
    {
        const float b = BEYOND;
        // The segment nearest a box corner passes (3, 4) from it at its midpoint, so radius 5 just
        // touches; the turned box repeats this with its corner at (12, 0.5). Those rows go beyond
        // by shrinking the radius, the others by moving the segment. In the end to end row the
        // distance from the cap centre at y = 0.5 to y = 2 is 1.5 = 0.5 + 1. The parallel row has
        // no single nearest pair of points, which a segment distance routine must handle
        // separately from the skew one.
        RunCases({
            {"sphere beside the segment", UnitSphere, {-1, 1, 0}, {1, 1, 0}, 0.5f, true},
            {"sphere beside the segment, beyond", UnitSphere, {-1, 1 + b, 0}, {1, 1 + b, 0}, 0.5f, false},
            {"sphere at the end", UnitSphere, {0, 2, 0}, {0, 3, 0}, 1.5f, true},
            {"sphere at the end, beyond", UnitSphere, {0, 2 + b, 0}, {0, 3, 0}, 1.5f, false},
            {"capsule, skew", UprightCapsule, {1, 0, -1}, {1, 0, 1}, 0.5f, true},
            {"capsule, skew, beyond", UprightCapsule, {1 + b, 0, -1}, {1 + b, 0, 1}, 0.5f, false},
            {"capsule, parallel", UprightCapsule, {1, -5, 0}, {1, 5, 0}, 0.5f, true},
            {"capsule, parallel, beyond", UprightCapsule, {1 + b, -5, 0}, {1 + b, 5, 0}, 0.5f, false},
            {"capsule, end to end", UprightCapsule, {0, 2, 0}, {0, 3, 0}, 1.0f, true},
            {"capsule, end to end, beyond", UprightCapsule, {0, 2 + b, 0}, {0, 3, 0}, 1.0f, false},
            {"box, segment nearest a corner", UnitBox, {-0.5f, 7.5f, 0}, {7.5f, 1.5f, 0}, 5.0f, true},
            {"box, segment nearest a corner, beyond", UnitBox, {-0.5f, 7.5f, 0}, {7.5f, 1.5f, 0}, 5.0f - b, false},
            {"box, along a face", UnitBox, {-1, 0.75f, 0}, {1, 0.75f, 0}, 0.25f, true},
            {"box, along a face, beyond", UnitBox, {-1, 0.75f + b, 0}, {1, 0.75f + b, 0}, 0.25f, false},
            {"box, past an edge", UnitBox, {1.25f, 1.5f, -10}, {1.25f, 1.5f, 10}, 1.25f, true},
            {"box, past an edge, beyond", UnitBox, {1.25f + b, 1.5f, -10}, {1.25f + b, 1.5f, 10}, 1.25f, false},
            {"box, zero radius through it", UnitBox, {-3, 0, 0}, {3, 0, 0}, 0.0f, true},
            {"rotated box, along the long face", CycledBox, {12.5f, -5, 0}, {12.5f, 5, 0}, 0.5f, true},
            {"rotated box, along the long face, beyond", CycledBox, {12.5f + b, -5, 0}, {12.5f + b, 5, 0}, 0.5f, false},
            {"rotated box, nearest a corner", CycledBox, {11, 7.5f, 0}, {19, 1.5f, 0}, 5.0f, true},
            {"rotated box, nearest a corner, beyond", CycledBox, {11, 7.5f, 0}, {19, 1.5f, 0}, 5.0f - b, false},
            {"rotated capsule, across its end", CycledCapsule, {-1, 1, 1.5f}, {1, 1, 1.5f}, 0.5f, true},
            {"rotated capsule, across its end, beyond", CycledCapsule, {-1, 1 + b, 1.5f}, {1, 1 + b, 1.5f}, 0.5f, false},
        });
    }

    TEST(PhysicsOverlap, GeneralRotationTurnsTheBoxCornerOutward)
    {
        // 45 degrees about Y puts a corner of the 2 x 1 x 2 box at x = sqrt(2); floats make this boundary
        // inexact, so probe a little either side of it.
        Scene scene;
        // The half extents on X and Z are both 1, so after the turn a vertical edge stands at x =
        // sqrt(2), z = 0.
        AddBox(Place(scene, "Box", {0, 0, 0}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))), {2, 1, 2});
        std::array<Collider*, 2> results{};
        const float corner = std::sqrt(2.0f);
        const float margin = 1.0f / 64.0f;
        EXPECT_EQ(PhysicsWorld::For(scene).OverlapSphereNonAlloc({corner + 0.5f - margin, 0, 0}, 0.5f, results), 1);
        EXPECT_EQ(PhysicsWorld::For(scene).OverlapSphereNonAlloc({corner + 0.5f + margin, 0, 0}, 0.5f, results), 0);
        // The capsule's axis runs along Z and crosses the vertical edge at its middle, far from
        // both ends, so the hit has to come from the interior of the segment.
        EXPECT_EQ(PhysicsWorld::For(scene).OverlapCapsuleNonAlloc({corner + 0.5f - margin, 0, -3}, {corner + 0.5f - margin, 0, 3},
                                                                  0.5f, results),
                  1);
    }

    TEST(PhysicsOverlap, ShapesFollowTheLossyScaleAndTheParentChain)
    {
        const float b = BEYOND;
        // In the rows below {1, 0, 0, 0} is the identity rotation, with w first. The sphere grows
        // to radius 1.5 and touches at 1.5 + 1 = 2.5. The capsule's radius becomes 1, so its side
        // touches at 1 + 0.5 = 1.5; y = 3 is level with the straight part, which ends at +-4. The
        // box reaches 0.5 x 3 = 1.5 on Y despite the negative scale, and touches at 2. The offset
        // centre (1, 0, 0) is doubled and turned onto Y, giving 2 + 1 + 0.5 = 3.5.
        RunCases({
            // The largest absolute axis scales a sphere's radius: 0.5 x 3.
            {"sphere", [](Scene& s) { AddSphere(Place(s, "S", {0, 0, 0}, {1, 0, 0, 0}, {1, 3, -2}), 0.5f); },
             {2.5f, 0, 0}, {2.5f, 0, 0}, 1.0f, true},
            {"sphere, beyond", [](Scene& s) { AddSphere(Place(s, "S", {0, 0, 0}, {1, 0, 0, 0}, {1, 3, -2}), 0.5f); },
             {2.5f + b, 0, 0}, {2.5f + b, 0, 0}, 1.0f, false},
            // Y capsule on (2, 5, 1): radius 0.5 x 2, height 2 x 5, so the caps end at y = +-5.
            {"capsule cap", [](Scene& s) { AddCapsule(Place(s, "C", {0, 0, 0}, {1, 0, 0, 0}, {2, 5, 1}), 0.5f, 2, 1); },
             {0, 5.5f, 0}, {0, 5.5f, 0}, 0.5f, true},
            {"capsule cap, beyond", [](Scene& s) { AddCapsule(Place(s, "C", {0, 0, 0}, {1, 0, 0, 0}, {2, 5, 1}), 0.5f, 2, 1); },
             {0, 5.5f + b, 0}, {0, 5.5f + b, 0}, 0.5f, false},
            {"capsule side", [](Scene& s) { AddCapsule(Place(s, "C", {0, 0, 0}, {1, 0, 0, 0}, {2, 5, 1}), 0.5f, 2, 1); },
             {1.5f, 3, 0}, {1.5f, 3, 0}, 0.5f, true},
            {"capsule side, beyond", [](Scene& s) { AddCapsule(Place(s, "C", {0, 0, 0}, {1, 0, 0, 0}, {2, 5, 1}), 0.5f, 2, 1); },
             {1.5f + b, 3, 0}, {1.5f + b, 3, 0}, 0.5f, false},
            // A box scales per axis; a mirrored axis still has its size.
            {"box", [](Scene& s) { AddBox(Place(s, "B", {0, 0, 0}, {1, 0, 0, 0}, {2, -3, 1}), {1, 1, 1}); },
             {0, 2, 0}, {0, 2, 0}, 0.5f, true},
            {"box, beyond", [](Scene& s) { AddBox(Place(s, "B", {0, 0, 0}, {1, 0, 0, 0}, {2, -3, 1}), {1, 1, 1}); },
             {0, 2 + b, 0}, {0, 2 + b, 0}, 0.5f, false},
            // A child of a parent scaled by 2 at x = 5: centre x = 5 + 2 x 1, radius 0.5 x 2.
            {"child",
             [](Scene& s) {
                 GameObject& parent = Place(s, "P", {5, 0, 0}, {1, 0, 0, 0}, {2, 2, 2});
                 GameObject& child = s.CreateGameObject("C", &parent);
                 // The position is local, so the parent's scale doubles it: the sphere spans x = 6
                 // to 8 and the query at 8.5 with radius 0.5 just touches.
                 child.GetTransform().SetLocalPosition({1, 0, 0});
                 AddSphere(child, 0.5f);
             },
             {8.5f, 0, 0}, {8.5f, 0, 0}, 0.5f, true},
            {"child, beyond",
             [](Scene& s) {
                 GameObject& parent = Place(s, "P", {5, 0, 0}, {1, 0, 0, 0}, {2, 2, 2});
                 GameObject& child = s.CreateGameObject("C", &parent);
                 child.GetTransform().SetLocalPosition({1, 0, 0});
                 AddSphere(child, 0.5f);
             },
             {8.5f + b, 0, 0}, {8.5f + b, 0, 0}, 0.5f, false},
            // The centre offset is in local space, so it turns and scales with the object.
            {"offset centre",
             [](Scene& s) { AddSphere(Place(s, "S", {0, 0, 0}, CycleAxes(), {2, 2, 2}), 0.5f).SetCenter({1, 0, 0}); },
             {0, 3.5f, 0}, {0, 3.5f, 0}, 0.5f, true},
            {"offset centre, beyond",
             [](Scene& s) { AddSphere(Place(s, "S", {0, 0, 0}, CycleAxes(), {2, 2, 2}), 0.5f).SetCenter({1, 0, 0}); },
             {0, 3.5f + b, 0}, {0, 3.5f + b, 0}, 0.5f, false},
        });
    }

    TEST(PhysicsOverlap, TriggerCollidersAreReportedOnlyWhenAsked)
    {
        Scene scene;
        SphereCollider& trigger = AddSphere(scene.CreateGameObject("Trigger"), 1.0f);
        // The trigger is registered before the solid collider, so if it leaked into a default
        // query it would take results[0] and the pointer check would catch it.
        trigger.SetIsTrigger(true);
        SphereCollider& solid = AddSphere(scene.CreateGameObject("Solid"), 1.0f);
        PhysicsWorld& world = PhysicsWorld::For(scene);
        std::array<Collider*, 4> results{};

        // ASSERT rather than EXPECT, because the entries read afterwards mean nothing if the count
        // is wrong.
        ASSERT_EQ(world.OverlapSphereNonAlloc({0, 0, 0}, 1.0f, results), 1);
        EXPECT_EQ(results[0], &solid);
        // A mask of -1 has all bits set, so only the omitted trigger argument can keep the trigger
        // out.
        ASSERT_EQ(world.OverlapCapsuleNonAlloc({0, -1, 0}, {0, 1, 0}, 1.0f, results, -1), 1);
        EXPECT_EQ(results[0], &solid);

        ASSERT_EQ(world.OverlapSphereNonAlloc({0, 0, 0}, 1.0f, results, -1, true), 2);
        // With triggers included, the results follow the order in which the colliders were added.
        EXPECT_EQ(results[0], &trigger);
        EXPECT_EQ(results[1], &solid);
    }

    TEST(PhysicsOverlap, LayerMaskSelectsByTheObjectsLayerBit)
    {
        struct Case
        {
            int32_t Layer;
            int32_t Mask;
            bool Expected;
        };
        // Layer 31 uses the sign bit of the mask. The last two rows make sure that the bit itself
        // is tested: a mask holding only that bit is negative and must match, while 0x7FFFFFFF
        // holds every other bit and must not.
        const Case cases[] = {
            {0, -1, true},
            {5, -1, true},
            {5, 1 << 5, true},
            {5, (1 << 5) | (1 << 9), true},
            {5, ~(1 << 5), false},
            {5, 0, false},
            {0, 1 << 1, false},
            {31, static_cast<int32_t>(0x80000000u), true},
            {31, 0x7FFFFFFF, false},
        };
        for (const Case& c : cases)
        {
            Scene scene;
            GameObject& object = scene.CreateGameObject("Target");
            // Set before the collider is added, so this test does not cover a layer that changes
            // later.
            object.SetLayer(c.Layer);
            AddSphere(object, 0.5f);
            std::array<Collider*, 2> results{};
            EXPECT_EQ(PhysicsWorld::For(scene).OverlapSphereNonAlloc({0, 0, 0}, 1.0f, results, c.Mask), c.Expected ? 1 : 0)
                << "layer " << c.Layer << " mask " << c.Mask;
            RaycastHit hit;
            // The ray starts at z = -5 and meets the sphere at z = -0.5, a distance of 4.5, well
            // inside the limit of 10. Only the mask can therefore make it miss, and it must agree
            // with the overlap query.
            EXPECT_EQ(PhysicsWorld::For(scene).Raycast({0, 0, -5}, {0, 0, 1}, hit, 10.0f, c.Mask), c.Expected)
                << "layer " << c.Layer << " mask " << c.Mask;
        }
    }

    TEST(PhysicsOverlap, OnlyEnabledCollidersOnActiveObjectsAreReported)
    {
        struct Case
        {
            const char* Name;
            void (*Change)(GameObject& parent, GameObject& object, SphereCollider& collider);
            int Expected;
        };
        // The two destroy rows query without stepping the scene, so a destroyed collider must
        // vanish from queries at once and not at the end of the frame. The last two rows check
        // that a collider which was taken out comes back exactly once.
        const Case cases[] = {
            {"as made", [](GameObject&, GameObject&, SphereCollider&) {}, 1},
            {"collider disabled", [](GameObject&, GameObject&, SphereCollider& c) { c.SetEnabled(false); }, 0},
            {"object inactive", [](GameObject&, GameObject& o, SphereCollider&) { o.SetActive(false); }, 0},
            {"parent inactive", [](GameObject& p, GameObject&, SphereCollider&) { p.SetActive(false); }, 0},
            {"collider destroyed, frame not over", [](GameObject&, GameObject&, SphereCollider& c) { Object::Destroy(&c); }, 0},
            {"object destroyed, frame not over", [](GameObject&, GameObject& o, SphereCollider&) { Object::Destroy(&o); }, 0},
            {"disabled then enabled", [](GameObject&, GameObject&, SphereCollider& c) { c.SetEnabled(false); c.SetEnabled(true); }, 1},
            {"deactivated then activated", [](GameObject&, GameObject& o, SphereCollider&) { o.SetActive(false); o.SetActive(true); }, 1},
        };
        for (const Case& c : cases)
        {
            Scene scene;
            GameObject& parent = scene.CreateGameObject("Parent");
            GameObject& object = scene.CreateGameObject("Object", &parent);
            SphereCollider& collider = AddSphere(object, 0.5f);
            // Applied after the collider is added, so each row tests a change to a collider that
            // the scene already has.
            c.Change(parent, object, collider);
            std::array<Collider*, 2> results{};
            // Triggers and all layers are let in, which leaves the enabled, active and destroyed
            // states as the only reasons for a miss.
            EXPECT_EQ(PhysicsWorld::For(scene).OverlapSphereNonAlloc({0, 0, 0}, 1.0f, results, -1, true), c.Expected) << c.Name;
            RaycastHit hit;
            EXPECT_EQ(PhysicsWorld::For(scene).Raycast({0, 0, -5}, {0, 0, 1}, hit), c.Expected == 1) << c.Name;
        }
    }

    TEST(PhysicsOverlap, FullBufferTakesTheFirstCollidersInRegistrationOrder)
    {
        Scene scene;
        std::vector<Collider*> made;
        // The last centre is at y = 29 / 64, about 0.45, which is less than the 0.75 sum of the
        // radii, so all 30 spheres touch the queries below.
        for (int i = 0; i < 30; ++i)
            made.push_back(&AddSphere(Place(scene, "S" + std::to_string(i), {0, static_cast<float>(i) / 64.0f, 0}), 0.5f));
        PhysicsWorld& world = PhysicsWorld::For(scene);

        // The span covers 25 of 27 slots; the two past it must stay untouched.
        std::array<Collider*, 27> slots{};
        // The first collider works as a marker because a query that ran past its span would put
        // made[25] and made[26] into these slots, not made[0].
        Collider* sentinel = made[0];
        slots[25] = sentinel;
        slots[26] = sentinel;
        // The return value is the number written, not the number touching: 25 of 30 here.
        ASSERT_EQ(world.OverlapSphereNonAlloc({0, 0, 0}, 0.25f, std::span<Collider*>(slots.data(), 25)), 25);
        for (int i = 0; i < 25; ++i) EXPECT_EQ(slots[i], made[i]) << i;
        EXPECT_EQ(slots[25], sentinel);
        EXPECT_EQ(slots[26], sentinel);
        ASSERT_EQ(world.OverlapCapsuleNonAlloc({0, 0, -1}, {0, 0, 1}, 0.25f, std::span<Collider*>(slots.data(), 25)), 25);
        for (int i = 0; i < 25; ++i) EXPECT_EQ(slots[i], made[i]) << i;

        std::array<Collider*, 40> roomy{};
        // With room to spare the count is the full 30, which shows that the 25 above came from the
        // size of the span.
        EXPECT_EQ(world.OverlapSphereNonAlloc({0, 0, 0}, 0.25f, roomy), 30);
        // An empty span is valid input and yields 0, even though 30 colliders touch.
        EXPECT_EQ(world.OverlapSphereNonAlloc({0, 0, 0}, 0.25f, std::span<Collider*>()), 0);
    }

    TEST(PhysicsOverlap, ColliderEnabledAgainGoesToTheEndOfTheOrder)
    {
        Scene scene;
        SphereCollider& a = AddSphere(scene.CreateGameObject("A"), 0.5f);
        SphereCollider& b = AddSphere(scene.CreateGameObject("B"), 0.5f);
        SphereCollider& c = AddSphere(scene.CreateGameObject("C"), 0.5f);
        // Disabling gives up the place in the order and enabling registers again behind the
        // others, so A, B, C becomes B, C, A. Code that relies on the order of results must expect
        // this.
        a.SetEnabled(false);
        a.SetEnabled(true);
        std::array<Collider*, 3> results{};
        ASSERT_EQ(PhysicsWorld::For(scene).OverlapSphereNonAlloc({0, 0, 0}, 0.5f, results), 3);
        EXPECT_EQ(results[0], &b);
        EXPECT_EQ(results[1], &c);
        EXPECT_EQ(results[2], &a);
    }

    TEST(PhysicsOverlap, ClosestPointLiesOnTheSurfaceOrIsThePointInside)
    {
        Scene scene;
        SphereCollider& sphere = AddSphere(Place(scene, "Sphere", {0, 0, 0}), 0.5f);
        CapsuleCollider& capsule = scene.CreateGameObject("Capsule").AddComponent<CapsuleCollider>();
        BoxCollider& box = AddBox(Place(scene, "Box", {10, 0, 0}, CycleAxes()), {1, 2, 4});
        struct Case
        {
            const char* Name;
            Collider* Target;
            glm::vec3 From;
            glm::vec3 Expected;
        };
        // The sphere row scales (0, 3, 4), length 5, down to radius 0.5, giving (0, 0.3, 0.4). The
        // corner row clamps to the turned box's world extents around (10, 0, 0), giving (12, 0.5,
        // 1). An inside point comes back unchanged rather than pushed out to the surface.
        const Case cases[] = {
            {"sphere, outside", &sphere, {0, 3, 4}, {0, 0.3f, 0.4f}},
            {"sphere, inside", &sphere, {0.25f, 0, 0}, {0.25f, 0, 0}},
            {"capsule, beside", &capsule, {4, 0.25f, 0}, {0.5f, 0.25f, 0}},
            {"capsule, above", &capsule, {0, 4, 0}, {0, 1, 0}},
            {"rotated box, past a corner", &box, {20, 5, 5}, {12, 0.5f, 1}},
            {"rotated box, inside", &box, {11, 0, 0}, {11, 0, 0}},
        };
        for (const Case& c : cases)
        {
            const glm::vec3 point = c.Target->ClosestPoint(c.From);
            // Compared with a few rounding steps of slack, since 0.3 and 0.4 have no exact float
            // value.
            for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(point[i], c.Expected[i]) << c.Name << " axis " << i;
        }
    }
}

namespace Engine::Testing
{
    TEST(PhysicsWorldLifetime, EachSceneOwnsAFreshWorldAndATornDownSceneLeavesNothingRegistered)
    {
        // An optional stores its value in place, so the second scene is built at the same address
        // as the first. Anything still keyed to the old scene's address would turn up in the new
        // one.
        std::optional<Scene> scene;
        scene.emplace();
        GameObject& doomed = scene->CreateGameObject("Doomed");
        AddSphere(doomed, 1.0f);
        AddSphere(scene->CreateGameObject("Kept"), 1.0f);
        // No step follows, so the scene is torn down while this destruction may still be pending.
        Object::Destroy(&doomed);
        scene.reset();

        scene.emplace();
        SphereCollider& fresh = AddSphere(scene->CreateGameObject("Fresh"), 1.0f);
        AddSphere(scene->CreateGameObject("Other"), 1.0f).GetGameObject().AddComponent<Rigidbody>();
        std::array<Collider*, 4> results{};
        // Both spheres sit at the origin, so a collider surviving from the first scene would raise
        // the count above 2; the buffer has room to show it.
        ASSERT_EQ(PhysicsWorld::For(*scene).OverlapSphereNonAlloc({0, 0, 0}, 1.0f, results), 2);
        EXPECT_EQ(results[0], &fresh);
        RaycastHit hit;
        EXPECT_TRUE(PhysicsWorld::For(*scene).Raycast({0, 0, -5}, {0, 0, 1}, hit));
        // There is nothing to compare afterwards: the check is that stepping the rebuilt scene,
        // now with a rigidbody in it, completes.
        scene->Step(FRAME);
        scene->Step(FRAME);
    }
}
