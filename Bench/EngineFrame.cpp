#include "Bench/AllocationCounter.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr float FRAME = 1.0f / 64.0f;

    class Spinner : public Engine::Component
    {
    public:
        float Angle = 0.0f;

    protected:
        void Update() override { Angle += 1.0f; }
    };

    // One frame of a static scene: 1,000 objects with one plain component each.
    void SceneFrame1000Objects(benchmark::State& state)
    {
        Engine::Scene scene;
        for (int i = 0; i < 1000; ++i) scene.CreateGameObject("Object").AddComponent<Spinner>();
        scene.Step(FRAME);
        const uint64_t before = Bench::Allocations();
        for (auto _ : state) scene.Step(FRAME);
        const double allocations = static_cast<double>(Bench::Allocations() - before);
        state.counters["allocs_per_frame"] = benchmark::Counter(allocations / static_cast<double>(state.iterations()));
        if (allocations > 0) state.SkipWithError("a frame of a static scene allocated");
    }
    BENCHMARK(SceneFrame1000Objects);

    Engine::Task YieldForever(int64_t* resumes)
    {
        for (;;)
        {
            co_await Engine::Yield();
            ++*resumes;
        }
    }

    // One yield and its resume by the scheduler pump.
    void YieldAndResume(benchmark::State& state)
    {
        Engine::Scene scene;
        int64_t resumes = 0;
        YieldForever(&resumes);
        Engine::Scheduler::Instance().Pump();
        const uint64_t before = Bench::Allocations();
        for (auto _ : state) Engine::Scheduler::Instance().Pump();
        state.counters["allocs_per_resume"] =
            benchmark::Counter(static_cast<double>(Bench::Allocations() - before) / static_cast<double>(state.iterations()));
        benchmark::DoNotOptimize(resumes);
    }
    BENCHMARK(YieldAndResume);
}

BENCHMARK_MAIN();
