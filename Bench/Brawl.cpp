#include "Bench/AllocationCounter.h"

#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/Classes/Striker/StrikerSphere.h"
#include "Melee/Runtime/Components/Striker.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/RegisterMelee.h"

#include "Behavior/Runtime/Assets/StateMachine.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/RegisterBehavior.h"

#include "Framework/Characters/Character.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/AssetDatabase.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
    using namespace Veltrane::Runtime;
    using Melee::MeleeKey;

    constexpr float FRAME = 1.0f / 64.0f;
    // Fighters stand in pairs a little over a body apart, the pairs on a square grid far enough
    // apart that only partners touch.
    constexpr float PARTNER_GAP = 1.2f;
    constexpr float PAIR_SPACING = 6.0f;

    // Every fighter of the brawl: a character with the sword (its combo tree, its buckler), the melee
    // stance, a sphere collider, a striker in front of it and a processor running the opponent's
    // state machine.
    struct Brawl
    {
        explicit Brawl(int fighters) : assets(std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content")
        {
            Melee::RegisterMelee();
            Behavior::RegisterBehavior();
            auto sword = assets.Load<Melee::MeleeWeapon>("Melee/Weapons/Sword.json");
            auto machine = assets.Load<Behavior::StateMachine>("Behavior/OpponentStateMachine.json");
            const int pairsPerRow = static_cast<int>(std::ceil(std::sqrt(fighters / 2.0)));
            for (int i = 0; i < fighters; ++i)
            {
                const int pair = i / 2;
                const bool left = i % 2 == 0;
                Engine::GameObject& object = scene.CreateGameObject(fmt::format("Fighter {}", i));
                const glm::vec3 pairCenter(static_cast<float>(pair % pairsPerRow) * PAIR_SPACING, 0.0f,
                                           static_cast<float>(pair / pairsPerRow) * PAIR_SPACING);
                object.GetTransform().SetLocalPosition(pairCenter + glm::vec3(left ? -PARTNER_GAP / 2 : PARTNER_GAP / 2, 0, 0));
                // Facing the partner.
                object.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(left ? 90.0f : -90.0f), glm::vec3(0, 1, 0)));

                Characters::Character& character = object.AddComponent<Characters::Character>();
                character.Combat().Equip(sword, nullptr, Common::Args(&object));
                stances.push_back(&character.Combat().RequestStance<Melee::MeleeStance>());
                object.AddComponent<Engine::SphereCollider>().SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
                object.AddComponent<Engine::Rigidbody>();
                auto shape = std::make_unique<Melee::StrikerSphere>();
                shape->SetPosition(glm::vec3(0.0f, 1.0f, 0.8f));
                shape->SetRadius(0.4f);
                object.AddComponent<Melee::Striker>().SetShape(std::move(shape));
                object.AddComponent<Behavior::Processor>(machine);
            }
            scene.Step(FRAME);
        }

        Engine::AssetDatabase assets;
        Engine::Scene scene;
        std::vector<Melee::MeleeStance*> stances;
    };

    // A fighter's presses within a 192-frame cycle: a three-hit combo, then a pause.
    constexpr int CYCLE_FRAMES = 192;
    constexpr int PRESSES[] = {0, 19, 51};
    constexpr int WARM_CYCLES = 100;

    struct Figures
    {
        double Seconds = 0.0;
        uint64_t Allocations = 0;
    };

    void Report(benchmark::State& state, int fighters, const Figures& figures, const char* path)
    {
        const auto frames = static_cast<double>(state.iterations());
        state.counters["ns_per_fighter"] = benchmark::Counter(figures.Seconds * 1e9 / (frames * fighters));
        Bench::RequireNoAllocations(state, static_cast<double>(figures.Allocations) / frames, "allocs_per_frame",
                                    fmt::format("{}, {} fighters,", path, fighters));
    }

    // Frames in which nobody presses: the fighters stand guard, their machines cycle, the physics
    // step sees the same touching pairs.
    void BrawlSteady(benchmark::State& state)
    {
        const int fighters = static_cast<int>(state.range(0));
        Brawl brawl(fighters);
        for (int i = 0; i < 64; ++i) brawl.scene.Step(FRAME);

        Figures figures;
        const uint64_t before = Bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state)
        {
            brawl.scene.Step(FRAME);
            brawl.scene.ClearRecords();
        }
        figures.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.Allocations = Bench::Allocations() - before;
        Report(state, fighters, figures, "a steady brawl frame");
    }
    BENCHMARK(BrawlSteady)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

    // Every fighter runs its combo over and over, each a few frames after the one before, so that
    // starts, strikes, hits and reactions spread over the frames.
    void BrawlActive(benchmark::State& state)
    {
        const int fighters = static_cast<int>(state.range(0));
        Brawl brawl(fighters);
        int frame = 0;
        auto step = [&] {
            for (int i = 0; i < fighters; ++i)
            {
                const int local = (frame + i * 7) % CYCLE_FRAMES;
                for (int press : PRESSES)
                    if (press == local) brawl.stances[static_cast<size_t>(i)]->InputExecute(MeleeKey::A);
            }
            brawl.scene.Step(FRAME);
            // The scene's log is read and let go each frame, as the arena's runner does.
            brawl.scene.ClearRecords();
            ++frame;
        };
        // Warm: every fighter has gone through the whole cycle often enough for each character's
        // bounded log of records to have come round once (so its slots are reused from then on) and
        // for the blows, blocks and reactions to have reached their most tasks alive at once.
        for (int i = 0; i < WARM_CYCLES * CYCLE_FRAMES; ++i) step();

        Figures figures;
        const uint64_t before = Bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) step();
        figures.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.Allocations = Bench::Allocations() - before;
        Report(state, fighters, figures, "an active brawl frame once warm");
    }
    BENCHMARK(BrawlActive)->Arg(16)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
}

BENCH_MAIN();
