#include "Bench/AllocationCounter.h"

#include "Melee/Runtime/Classes/Striker/StrikerSphere.h"
#include "Melee/Runtime/Components/Striker.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace
{
    using namespace Veltrane::Runtime;

    constexpr int COLLIDERS = 32;
    constexpr float FRAME = 1.0f / 64.0f;

    // 32 fighter-sized spheres on an 8 x 4 grid, 1.5 m apart: a query a metre wide meets a few.
    void PlaceColliders(Engine::Scene& scene)
    {
        for (int i = 0; i < COLLIDERS; ++i)
        {
            Engine::GameObject& object = scene.CreateGameObject(fmt::format("Body {}", i));
            object.GetTransform().SetLocalPosition(glm::vec3(static_cast<float>(i % 8) * 1.5f, 0.0f, static_cast<float>(i / 8) * 1.5f));
            object.AddComponent<Engine::SphereCollider>().SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
        }
    }

    // One sphere overlap query, at a point that moves over the grid so no answer is the same twice.
    void OverlapSphere32Colliders(benchmark::State& state)
    {
        Engine::Scene scene;
        PlaceColliders(scene);
        scene.Step(FRAME);
        Engine::PhysicsWorld& world = Engine::PhysicsWorld::For(scene);
        std::array<Engine::Collider*, 25> hits{};
        int64_t found = 0;
        int64_t query = 0;
        const uint64_t before = Bench::Allocations();
        for (auto _ : state)
        {
            const float x = static_cast<float>(query++ % 64) * 0.17f;
            found += world.OverlapSphereNonAlloc(glm::vec3(x, 1.0f, 2.0f), 0.5f, hits);
            benchmark::DoNotOptimize(hits.data());
        }
        const uint64_t allocations = Bench::Allocations() - before;
        state.counters["hits_per_query"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
        Bench::RequireNoAllocations(state, static_cast<double>(allocations) / static_cast<double>(state.iterations()),
                                    "allocs_per_query", "a sphere overlap query");
    }
    BENCHMARK(OverlapSphere32Colliders);

    // A striker's sweep over one frame: its section moves, then the striker sweeps from the last
    // pose to the new one in one step, which samples both poses. Time and allocations per sample.
    void StrikerSweepSample32Colliders(benchmark::State& state)
    {
        Engine::Scene scene;
        PlaceColliders(scene);
        Engine::GameObject& blade = scene.CreateGameObject("Blade");
        auto shape = std::make_unique<Melee::StrikerSphere>();
        shape->SetRadius(0.4f);
        Melee::Striker& striker = blade.AddComponent<Melee::Striker>();
        striker.SetShape(std::move(shape));
        scene.Step(FRAME);
        striker.OnBegin(nullptr, nullptr);

        constexpr int32_t PREDICTIONS = 1;
        int64_t frame = 0;
        auto sweep = [&] {
            const float x = static_cast<float>(frame++ % 64) * 0.17f;
            blade.GetTransform().SetLocalPosition(glm::vec3(x, 1.0f, 2.0f));
            return static_cast<int64_t>(striker.OnUpdate(PREDICTIONS).size());
        };
        // Warm: one pass over every pose, so that the striker's own list has grown to its size.
        for (int i = 0; i < 64; ++i) (void)sweep();
        int64_t found = 0;
        const uint64_t before = Bench::Allocations();
        for (auto _ : state) found += sweep();
        const uint64_t allocations = Bench::Allocations() - before;
        const double samples = static_cast<double>(state.iterations()) * (PREDICTIONS + 1);
        state.SetItemsProcessed(static_cast<int64_t>(samples));
        state.counters["ns_per_sample"] =
            benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["hits_per_sweep"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
        Bench::RequireNoAllocations(state, static_cast<double>(allocations) / samples, "allocs_per_sample",
                                    "a striker sweep sample");
    }
    BENCHMARK(StrikerSweepSample32Colliders);

    // Times the physics step of a scene that no longer changes, with its allocations.
    void MeasureStillSteps(benchmark::State& state, Engine::Scene& scene, const char* path)
    {
        Engine::PhysicsWorld& world = Engine::PhysicsWorld::For(scene);
        // The step keeps two pair lists, which take turns: both grow to size in the first two steps.
        world.EarlyUpdate();
        world.EarlyUpdate();
        const uint64_t before = Bench::Allocations();
        for (auto _ : state) world.EarlyUpdate();
        const uint64_t allocations = Bench::Allocations() - before;
        Bench::RequireNoAllocations(state, static_cast<double>(allocations) / static_cast<double>(state.iterations()),
                                    "allocs_per_step", path);
    }

    // The physics step of a still scene of 128 fighter spheres in touching pairs: the pair search
    // alone, with nothing entering.
    void PhysicsStep128Pairs(benchmark::State& state)
    {
        Engine::Scene scene;
        for (int i = 0; i < 128; ++i)
        {
            Engine::GameObject& object = scene.CreateGameObject(fmt::format("Body {}", i));
            const int pair = i / 2;
            object.GetTransform().SetLocalPosition(
                glm::vec3(static_cast<float>(pair % 8) * 6.0f + (i % 2 ? 0.6f : -0.6f), 0.0f, static_cast<float>(pair / 8) * 6.0f));
            object.AddComponent<Engine::SphereCollider>().SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
        }
        MeasureStillSteps(state, scene, "a still physics step");
    }
    BENCHMARK(PhysicsStep128Pairs);

    // The same in 2D: 128 circles and boxes in touching pairs on an 8 x 8 grid, a third each
    // box-box, circle-box and circle-circle, the boxes turned, every other pair a trigger with
    // bodies: once still, the step tests each kind of pair and raises nothing.
    void PhysicsStep2D128Pairs(benchmark::State& state)
    {
        Engine::Scene scene;
        for (int i = 0; i < 128; ++i)
        {
            Engine::GameObject& object = scene.CreateGameObject(fmt::format("Body {}", i));
            const int pair = i / 2;
            object.GetTransform().SetLocalPosition(
                glm::vec3(static_cast<float>(pair % 8) * 6.0f + (i % 2 ? 0.45f : -0.45f), static_cast<float>(pair / 8) * 6.0f, 0.0f));
            Engine::Collider2D* collider = nullptr;
            if (pair % 3 == 0 || (pair % 3 == 1 && i % 2 == 1))
            {
                object.GetTransform().SetLocalRotation(glm::angleAxis(0.3f * static_cast<float>(pair), glm::vec3(0.0f, 0.0f, 1.0f)));
                collider = &object.AddComponent<Engine::BoxCollider2D>();
            }
            else
                collider = &object.AddComponent<Engine::CircleCollider2D>();
            if (pair % 2 == 0)
            {
                collider->SetIsTrigger(i % 2 == 0);
                object.AddComponent<Engine::Rigidbody2D>();
            }
        }
        MeasureStillSteps(state, scene, "a still 2D physics step");
    }
    BENCHMARK(PhysicsStep2D128Pairs);
}

BENCH_MAIN();
