#include "Bench/AllocationCounter.h"

#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/Classes/Utilities/ComboSelector.h"
#include "Melee/Runtime/DataAssets/Combos.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Skill.h"
#include "Melee/Runtime/RegisterMelee.h"

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Characters/Character.h"

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/AssetDatabase.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
    using namespace Veltrane::Runtime;
    using Melee::MeleeKey;

    constexpr float FRAME = 1.0f / 64.0f;
    constexpr int CHARACTERS = 100;

    // Brackets the characters' late updates (the combat update, and so every stance's update): one
    // runs before them, the other is made after them at the same order, so it runs right after.
    struct LateClock
    {
        std::chrono::steady_clock::time_point Start;
        double Seconds = 0.0;
        uint64_t StartAllocations = 0;
        uint64_t Allocations = 0;
    };

    class LateMark : public Engine::Component
    {
    public:
        LateMark(LateClock& clock, int32_t order, bool opens) : m_Clock(&clock), m_Order(order), m_Opens(opens) {}
        int32_t ExecutionOrder() const override { return m_Order; }

    protected:
        void LateUpdate() override
        {
            if (m_Opens)
            {
                m_Clock->StartAllocations = Bench::Allocations();
                m_Clock->Start = std::chrono::steady_clock::now();
                return;
            }
            const auto end = std::chrono::steady_clock::now();
            m_Clock->Seconds += std::chrono::duration<double>(end - m_Clock->Start).count();
            m_Clock->Allocations += Bench::Allocations() - m_Clock->StartAllocations;
        }

    private:
        LateClock* m_Clock;
        int32_t m_Order;
        bool m_Opens;
    };

    // 100 characters, each with its melee stance and its own sword sharing the sword's combo tree.
    struct Arena
    {
        Arena()
            : assets(std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content")
        {
            Melee::RegisterMelee();
            combos = assets.Load<Melee::Combos>("Melee/Combos/SwordCombo.json");
            scene.CreateGameObject("Open").AddComponent<LateMark>(clock, Characters::Character::EXECUTION_ORDER - 1, true);
            for (int i = 0; i < CHARACTERS; ++i)
            {
                Characters::Character& character =
                    scene.CreateGameObject(fmt::format("Fighter {}", i)).AddComponent<Characters::Character>();
                auto weapon = std::make_shared<Melee::MeleeWeapon>();
                weapon->SetId(Engine::IdString(fmt::format("sword-{}", i)));
                weapon->MutableCombos().SetFrom(Melee::CombosFrom::Asset);
                weapon->MutableCombos().SetAsset(combos);
                character.Combat().Equip(weapon, nullptr, Common::Args(&character.GetGameObject()));
                stances.push_back(&character.Combat().RequestStance<Melee::MeleeStance>());
                characters.push_back(&character);
            }
            scene.CreateGameObject("Close").AddComponent<LateMark>(clock, Characters::Character::EXECUTION_ORDER, false);
            scene.Step(FRAME);
        }

        void Reset()
        {
            clock.Seconds = 0.0;
            clock.Allocations = 0;
        }

        Engine::Scene scene;
        Engine::AssetDatabase assets;
        std::shared_ptr<Melee::Combos> combos;
        LateClock clock;
        std::vector<Characters::Character*> characters;
        std::vector<Melee::MeleeStance*> stances;
    };

    void Report(benchmark::State& state, const Arena& arena, uint64_t frameAllocations)
    {
        const auto frames = static_cast<double>(state.iterations());
        state.counters["late_ns_per_character"] = benchmark::Counter(arena.clock.Seconds * 1e9 / (frames * CHARACTERS));
        state.counters["late_allocs_per_frame"] = benchmark::Counter(static_cast<double>(arena.clock.Allocations) / frames);
        state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(frameAllocations) / frames);
    }

    // One press of the duel's timeline: at a frame of a 384-frame (6 s) cycle.
    struct Press
    {
        int Frame;
        MeleeKey Key;
        bool Charge;
    };
    // Three hits, then two hits and a charged heavy slash, then three hits ended by a key that matches
    // nothing.
    const std::vector<Press> CYCLE = {
        {0, MeleeKey::A, false},   {19, MeleeKey::A, false}, {51, MeleeKey::B, true},  {112, MeleeKey::B, false},
        {224, MeleeKey::A, false}, {243, MeleeKey::A, false}, {275, MeleeKey::A, false}, {314, MeleeKey::C, false},
    };
    constexpr int CYCLE_FRAMES = 384;

    // Every fighter presses through the cycle, each a few frames after the one before, so that presses
    // and state changes spread over the frames.
    void PressingThroughCombos(benchmark::State& state)
    {
        Arena arena;
        int frame = 0;
        auto step = [&] {
            for (int i = 0; i < CHARACTERS; ++i)
            {
                const int local = (frame + i * 7) % CYCLE_FRAMES;
                for (const Press& press : CYCLE)
                {
                    if (press.Frame != local) continue;
                    if (press.Charge)
                        arena.stances[i]->InputCharge(press.Key);
                    else
                        arena.stances[i]->InputExecute(press.Key);
                }
            }
            arena.scene.Step(FRAME);
            // The scene's log is read and let go each frame, as the arena's runner does.
            arena.scene.ClearRecords();
            ++frame;
        };
        // Long enough for each character's bounded log of records to have come round.
        for (int i = 0; i < 16 * CYCLE_FRAMES; ++i) step();
        arena.Reset();
        const uint64_t before = Bench::Allocations();
        for (auto _ : state)
        {
            const double late = arena.clock.Seconds;
            step();
            state.SetIterationTime(arena.clock.Seconds - late);
        }
        Report(state, arena, Bench::Allocations() - before);
    }
    BENCHMARK(PressingThroughCombos)->UseManualTime();

    // Frames in which no press comes and no state changes: a quarter of the fighters idle, a quarter
    // charging, a quarter in the anticipation of a long skill and a quarter in the cancellable part
    // of its recovery. This is the stance's per-frame path, which allocates nothing.
    void SteadyFrames(benchmark::State& state)
    {
        Arena arena;
        // Slash1 on a clip long enough to stay in one phase for the whole run.
        std::shared_ptr<Melee::Skill> slash = arena.assets.Load<Melee::Skill>("Melee/Skills/Slash1.json");
        slash->SetAnimation(std::make_shared<Characters::AnimationClip>("Long", 4096.0f));
        const Melee::ComboTree* tree = arena.combos->Get();
        std::shared_ptr<const Melee::ComboTree> held(arena.combos, tree);

        for (int i = 3 * CHARACTERS / 4; i < CHARACTERS; ++i) arena.stances[i]->PlaySkill(nullptr, slash, nullptr);
        // Past the end of the long strike and into recovery's cancellable part.
        arena.scene.Step(2600.0f);
        for (int i = CHARACTERS / 2; i < 3 * CHARACTERS / 4; ++i) arena.stances[i]->PlaySkill(nullptr, slash, nullptr);
        for (int i = CHARACTERS / 4; i < CHARACTERS / 2; ++i)
        {
            auto weapon = std::dynamic_pointer_cast<Melee::MeleeWeapon>(arena.characters[i]->Combat().Weapons()[0].Asset);
            arena.stances[i]->Attacks().ToCharge(weapon, held, Melee::ChargeMatch(2, 4));
        }
        for (int i = 0; i < 64; ++i) arena.scene.Step(FRAME);
        if (arena.stances[0]->CurrentPhase() != Melee::MeleePhase::None ||
            arena.stances[CHARACTERS / 4]->CurrentPhase() != Melee::MeleePhase::Charge ||
            arena.stances[CHARACTERS / 2]->CurrentPhase() != Melee::MeleePhase::Anticipation ||
            arena.stances[CHARACTERS - 1]->CurrentPhase() != Melee::MeleePhase::Recovery)
        {
            state.SkipWithError("the fighters are not in the states the benchmark needs");
            return;
        }

        arena.Reset();
        const uint64_t before = Bench::Allocations();
        for (auto _ : state)
        {
            const double late = arena.clock.Seconds;
            arena.scene.Step(FRAME);
            state.SetIterationTime(arena.clock.Seconds - late);
        }
        Report(state, arena, Bench::Allocations() - before);
        if (arena.clock.Allocations > 0) state.SkipWithError("a steady late update allocated");
    }
    // A fixed count of frames: the anticipation of the long skill ends after 65,536 frames (1,024 s),
    // and with it the steady state the benchmark measures.
    BENCHMARK(SteadyFrames)->UseManualTime()->Iterations(40000);
}

BENCHMARK_MAIN();
