#include "Bench/AllocationCounter.h"

#include "Behavior/Runtime/Assets/UtilityBoard.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardTask.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Framework/VisualScripting/Instruction.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Task.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
    using namespace Veltrane::Runtime::Behavior;

    // An instruction that acts at once.
    class Nothing : public Veltrane::Runtime::VisualScripting::Instruction
    {
    public:
        Engine::Task Run(Veltrane::Runtime::Common::Args) override { return Completed(); }
    };

    // One iteration of a board of one task whose execute and exit lists act at once: the task is
    // chosen and started, its list ends within the start, and the task finishes; the board answers
    // Success, so the processor restarts it at the next iteration and the task starts again. Every
    // iteration is one warm task start.
    void UtilityBoardTaskStart(benchmark::State& state)
    {
        Engine::Scene scene;
        auto board = std::make_shared<UtilityBoard>();
        board->Reset();
        std::unique_ptr<NodeUtilityBoardTask> task = NodeFactory::Create<NodeUtilityBoardTask>();
        task->Instructions().Add(std::make_unique<Nothing>());
        task->OnExit().Add(std::make_unique<Nothing>());
        board->Nodes().push_back(std::move(task));
        Processor& processor =
            scene.CreateGameObject("Agent").AddComponent<Processor>(board, UpdateLoop::Forever, UpdateTime::Manual);
        for (int i = 0; i < 8; ++i) processor.Tick();
        if (processor.Status() != Status::Success) state.SkipWithError("the task should finish within its start");

        const uint64_t before = Bench::Allocations();
        for (auto _ : state)
        {
            processor.Tick();
            benchmark::DoNotOptimize(processor.Status());
        }
        const uint64_t allocations = Bench::Allocations() - before;
        Bench::RequireNoAllocations(state, static_cast<double>(allocations) / static_cast<double>(state.iterations()),
                                    "allocs_per_start", "a warm utility-board task start");
    }
    BENCHMARK(UtilityBoardTaskStart);
}

BENCH_MAIN();
