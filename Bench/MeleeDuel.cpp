#include "Bench/AllocationCounter.h"

#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/Classes/Striker/StrikerSphere.h"
#include "Melee/Runtime/Classes/Trail/Trail.h"
#include "Melee/Runtime/Components/Striker.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Skill.h"
#include "Melee/Runtime/RegisterMelee.h"

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Characters/Character.h"
#include "Framework/Services/ObjectClone.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/AssetDatabase.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
    using namespace Veltrane::Runtime;

    constexpr float FRAME = 1.0f / 64.0f;
    constexpr int FIGHTERS = 100;

    // 50 pairs of fighters face to face, each with the sword, a collider and a striker with its
    // trail on a sword object, aiming at its partner.
    struct Duel
    {
        Duel() : assets(std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content")
        {
            Melee::RegisterMelee();
            sword = assets.Load<Melee::MeleeWeapon>("Melee/Weapons/Sword.json");
            for (int i = 0; i < FIGHTERS; ++i)
            {
                const bool front = i % 2 == 0;
                Engine::GameObject& body = scene.CreateGameObject(fmt::format("Fighter {}", i));
                body.GetTransform().SetLocalPosition({3.0f * static_cast<float>(i / 2), 0.0f, front ? -0.6f : 0.6f});
                if (!front) body.GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), Engine::Vector3(0.0f, 1.0f, 0.0f)));
                Characters::Character& character = body.AddComponent<Characters::Character>();
                auto& collider = body.AddComponent<Engine::SphereCollider>();
                collider.SetCenter({0.0f, 1.0f, 0.0f});
                collider.SetRadius(0.4f);
                Engine::GameObject& blade = scene.CreateGameObject("Sword", &body);
                blade.GetTransform().SetLocalPosition({0.3f, 1.0f, 0.6f});
                Melee::Striker& striker = blade.AddComponent<Melee::Striker>();
                auto sphere = std::make_unique<Melee::StrikerSphere>();
                sphere->SetRadius(0.5f);
                striker.SetShape(std::move(sphere));
                striker.Trail().SetMaterial(std::make_shared<Engine::Material>());
                character.Combat().Equip(sword, nullptr, Common::Args(&body));
                characters.push_back(&character);
                strikers.push_back(&striker);
                stances.push_back(&character.Combat().RequestStance<Melee::MeleeStance>());
            }
            for (int i = 0; i < FIGHTERS; ++i)
                characters[i]->Combat().Targets().SetPrimary(&characters[i ^ 1]->GetGameObject());
            scene.Step(FRAME);
        }

        Engine::Scene scene;
        Engine::AssetDatabase assets;
        Common::CloneAssetsScope cloneAssets{&assets};
        std::shared_ptr<Melee::MeleeWeapon> sword;
        std::vector<Characters::Character*> characters;
        std::vector<Melee::Striker*> strikers;
        std::vector<Melee::MeleeStance*> stances;
    };

    // Times each frame that `step` makes and reports its cost per fighter and its allocations;
    // answers the allocations.
    template <class TStep>
    uint64_t MeasureFrames(benchmark::State& state, TStep& step)
    {
        double seconds = 0.0;
        const uint64_t before = Bench::Allocations();
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            step();
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            seconds += elapsed;
            state.SetIterationTime(elapsed);
        }
        const uint64_t allocations = Bench::Allocations() - before;
        const auto frames = static_cast<double>(state.iterations());
        state.counters["ns_per_fighter"] = benchmark::Counter(seconds * 1e9 / (frames * FIGHTERS));
        state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
        return allocations;
    }

    // Every fighter chains the sword's three slashes on a 2 s cycle, each pair a few frames after the
    // one before: strikes sweep, blows land and make reactions, trails run and fade. Whole frames.
    void DuelFrames(benchmark::State& state)
    {
        Duel duel;
        constexpr int CYCLE = 128;
        int frame = 0;
        auto step = [&] {
            for (int i = 0; i < FIGHTERS; ++i)
            {
                const int local = (frame + i * 5) % CYCLE;
                if (local == 0 || local == 20 || local == 40) duel.stances[i]->InputExecute(Melee::MeleeKey::A);
            }
            duel.scene.Step(FRAME);
            // The scene's log is read and let go each frame, as the arena's runner does.
            duel.scene.ClearRecords();
            ++frame;
        };
        // Long enough for each character's bounded log of records to have come round.
        for (int i = 0; i < 40 * CYCLE; ++i) step();
        MeasureFrames(state, step);
    }
    BENCHMARK(DuelFrames)->UseManualTime();

    // Frames with every trail running on a swinging blade and no attack: the trails' per-frame path
    // (record, resample, rebuild the mesh, draw), which allocates nothing once its capacities are
    // reached.
    void SteadyTrailFrames(benchmark::State& state)
    {
        Duel duel;
        for (Melee::Striker* striker : duel.strikers) striker->OnBegin(nullptr, nullptr);
        int frame = 0;
        auto step = [&] {
            const float angle = 0.2f * static_cast<float>(frame++);
            for (Melee::Striker* striker : duel.strikers)
                striker->GetGameObject().GetTransform().SetLocalPosition({0.3f + 0.5f * std::cos(angle), 1.0f, 0.6f + 0.5f * std::sin(angle)});
            duel.scene.Step(FRAME);
        };
        for (int i = 0; i < 256; ++i) step();
        if (MeasureFrames(state, step) > 0) state.SkipWithError("a steady trail frame allocated");
    }
    BENCHMARK(SteadyTrailFrames)->UseManualTime();

    // One trail update with 32 quads on a blade swinging in a circle: the strike restarts whenever
    // its history reaches the visible length, so that every update draws its full 32 quads. Each
    // update is a frame of a scene holding only the striker, whose late update runs the trail's (the
    // draw recorder keeps one frame's draws, so the frames must advance).
    void TrailUpdate32Quads(benchmark::State& state)
    {
        Melee::RegisterMelee();
        Engine::Scene scene;
        Engine::GameObject& blade = scene.CreateGameObject("Sword");
        Melee::Striker& striker = blade.AddComponent<Melee::Striker>();
        striker.Trail().SetMaterial(std::make_shared<Engine::Material>());
        scene.Step(FRAME);
        striker.OnBegin(nullptr, nullptr);
        Melee::Trail& trail = striker.Trail();
        int frame = 0;
        auto update = [&] {
            const float angle = 0.05f * static_cast<float>(frame++);
            blade.GetTransform().SetLocalPosition({std::cos(angle), 1.0f, std::sin(angle)});
            if (frame % 40 == 0) striker.OnBegin(nullptr, nullptr);
            scene.Step(FRAME);
        };
        for (int i = 0; i < 512; ++i) update();
        // Counted apart from the timing loop, whose own bookkeeping may allocate.
        const uint64_t warm = Bench::Allocations();
        for (int i = 0; i < 10000; ++i) update();
        state.counters["allocs_in_10000_updates"] = benchmark::Counter(static_cast<double>(Bench::Allocations() - warm));
        const uint64_t before = Bench::Allocations();
        size_t samples = 0;
        for (auto _ : state)
        {
            update();
            samples += trail.Arc()->Samples().size();
        }
        const auto updates = static_cast<double>(state.iterations());
        state.counters["allocs_per_update"] = benchmark::Counter(static_cast<double>(Bench::Allocations() - before) / updates);
        state.counters["samples_per_update"] = benchmark::Counter(static_cast<double>(samples) / updates);
    }
    BENCHMARK(TrailUpdate32Quads);
}

BENCHMARK_MAIN();
