/*
 * Measures what it costs to start an instruction list that finishes within the call, building the
 * list, arguments, name and flag once and then timing and counting only repeated starts.
 */
#include "Bench/AllocationCounter.h"

#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/InstructionList.h"
#include "Framework/VisualScripting/RunnerConfig.h"

#include "Engine/Core/IdString.h"
#include "Engine/Scene/Scene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
    using namespace Veltrane::Runtime;

    class Nothing : public VisualScripting::Instruction
    {
    public:
        Engine::Task Run(Common::Args) override { return Completed(); }
    };

    class Never : public Common::ICancellable
    {
    public:
        bool IsCancelled() const override { return false; }
    };

    // The start of a list of one instruction that acts at once, named as a graph node names its
    // runs and with a cancellation flag: the run ends within the call.
    void InstantListStart(benchmark::State& state)
    {
        Engine::Scene scene;
        VisualScripting::InstructionList::Items items;
        items.push_back(std::make_unique<Nothing>());
        const VisualScripting::InstructionList list(std::move(items));
        const Common::Args args(&scene.CreateGameObject("Agent"));
        const Engine::IdString node("a2c5b3e1-7f4d-4c1e-9a8b-5f0e6d7c8b9a");
        auto flag = std::make_shared<Never>();
        auto start = [&] {
            // The config and its runner name are rebuilt on each start, so their cost is part of
            // the measure; the flag is shared, not made again.
            return list.Run(args, VisualScripting::RunnerConfig{VisualScripting::RunnerName("Execute:", node), std::nullopt, flag});
        };
        // One uncounted start first, so that anything allocated only on first use falls before the
        // counter is read.
        start();
        const uint64_t before = Bench::Allocations();
        for (auto _ : state) benchmark::DoNotOptimize(start().Status());
        // Read before reporting, so that the counters' own allocations stay out.
        const uint64_t allocations = Bench::Allocations() - before;
        // Divided as doubles: 3 allocations in 1,000 starts give 0.003, where whole numbers would
        // give 0.
        Bench::RequireNoAllocations(state, static_cast<double>(allocations) / static_cast<double>(state.iterations()),
                                    "allocs_per_start", "an instant instruction list start");
    }
    BENCHMARK(InstantListStart);
}

BENCH_MAIN();
