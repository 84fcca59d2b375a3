/*
 * Verifies that a physics world makes no heap allocation once it has settled, even while contacts
 * begin and end. A small scene of 3D and 2D colliders is stepped until its storage has grown, then
 * the same steps and three kinds of query run between two readings of the allocation counter. A
 * listener counts enter callbacks, which proves that the measured steps did real work.
 */
#include "Tests/AllocationCounter.h"
#include "Tests/Engine/Physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace Engine::Testing
{
    namespace
    {
        class EnterCounter : public Component, public ITriggerListener, public ICollisionListener
        {
        public:
            void OnTriggerEnter(Collider&) override { ++Count; }
            void OnCollisionEnter(const Collision&) override { ++Count; }
            int Count = 0;
        };
    }

    TEST(PhysicsAllocation, QueriesAndSteadyStepsAllocateNothing)
    {
        Scene scene;
        GameObject& zone = Place(scene, "Zone", {0, 0, 0});
        AddBox(zone, {2, 2, 2}).SetIsTrigger(true);
        EnterCounter& counter = zone.AddComponent<EnterCounter>();
        GameObject& mover = Place(scene, "Mover", {0, 0, 0});
        mover.AddComponent<CapsuleCollider>();
        mover.AddComponent<Rigidbody>();
        // The spheres sit 0.25 apart with radius 0.5, so neighbours overlap and solid contacts
        // exist as well as the trigger.
        for (int i = 0; i < 6; ++i)
        {
            GameObject& still = Place(scene, "Still", {5, static_cast<float>(i) / 4.0f, 0});
            AddSphere(still, 0.5f);
            still.AddComponent<Rigidbody>();
        }
        GameObject& circle = Place(scene, "Circle", {0, 0, 0});
        circle.AddComponent<CircleCollider2D>();
        circle.AddComponent<Rigidbody2D>();
        Place(scene, "Square", {0, 0, 0}).AddComponent<BoxCollider2D>().SetIsTrigger(true);

        PhysicsWorld& world = PhysicsWorld::For(scene);
        auto stepTwice = [&] {
            // In and out each step, so pairs begin and end and callbacks run.
            mover.GetTransform().SetLocalPosition({0, 0, 0});
            world.EarlyUpdate();
            mover.GetTransform().SetLocalPosition({0, 20, 0});
            world.EarlyUpdate();
        };
        // Warm-up: the lists for pairs and contacts may grow here, before the counter is read.
        stepTwice();
        stepTwice();

        // The result buffers exist before the counter is read, so the queries only write into
        // storage the caller owns.
        std::array<Collider*, 25> results{};
        RaycastHit hit;
        const long before = ::Testing::g_Allocations;
        for (int i = 0; i < 8; ++i) stepTwice();
        const int spheres = world.OverlapSphereNonAlloc({5, 0, 0}, 1.0f, results);
        const int capsules = world.OverlapCapsuleNonAlloc({5, -1, 0}, {5, 3, 0}, 0.5f, results, -1, true);
        const bool rayHit = world.Raycast({-10, 0, 0}, {1, 0, 0}, hit, 100.0f, -1, true);
        // The difference is taken before the expectations, whose own work must not be counted.
        const long allocations = ::Testing::g_Allocations - before;

        EXPECT_EQ(allocations, 0);
        // Each call of stepTwice enters the zone once: 2 from the warm-up and 8 measured.
        EXPECT_EQ(counter.Count, 10);
        EXPECT_GT(spheres, 0);
        EXPECT_GT(capsules, 0);
        EXPECT_TRUE(rayHit);
    }
}
