#include "Bench/AllocationCounter.h"

#include "Behavior/Runtime/Assets/BehaviorTree.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSelector.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSequence.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeComposite.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Framework/VisualScripting/Instruction.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Tasks/Task.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    using namespace Veltrane::Runtime::Behavior;

    // An instruction that acts at once.
    class Nothing : public Veltrane::Runtime::VisualScripting::Instruction
    {
    public:
        Engine::Task Run(Veltrane::Runtime::Common::Args) override { return Completed(); }
    };

    // An instruction that never ends: the scene is never stepped, so it stays suspended.
    class Endless : public Veltrane::Runtime::VisualScripting::Instruction
    {
    public:
        Engine::Task Run(Veltrane::Runtime::Common::Args) override { return Wait(); }

    private:
        static Engine::Task Wait()
        {
            for (;;) co_await Engine::Yield();
        }
    };

    template <class T>
    T& Add(BehaviorTree& tree)
    {
        std::unique_ptr<T> node = NodeFactory::Create<T>();
        T& ref = *node;
        tree.Nodes().push_back(std::move(node));
        return ref;
    }

    void Wire(TNode& from, TNode& to)
    {
        from.Ports().Outputs().front()->Connections().push_back(to.Ports().Inputs().front()->Id());
    }

    NodeBehaviorTreeComposite& Composite(BehaviorTree& tree, std::unique_ptr<TComposite> composite)
    {
        NodeBehaviorTreeComposite& node = Add<NodeBehaviorTreeComposite>(tree);
        node.SetComposite(std::move(composite));
        return node;
    }

    NodeBehaviorTreeTask& Task(BehaviorTree& tree, bool withInstruction)
    {
        NodeBehaviorTreeTask& task = Add<NodeBehaviorTreeTask>(tree);
        if (withInstruction) task.Instructions().Add(std::make_unique<Nothing>());
        return task;
    }

    // 31 nodes: the entry, a root sequence over four selectors and one task, each selector over two
    // sequences, each sequence over two tasks that finish at once. With `running`, the second task of
    // the third selector's first sequence never finishes, so each tick visits 8 nodes down to it.
    std::shared_ptr<BehaviorTree> MakeTree(bool withInstructions, bool running = false)
    {
        auto tree = std::make_shared<BehaviorTree>();
        NodeBehaviorTreeEntry& entry = Add<NodeBehaviorTreeEntry>(*tree);
        NodeBehaviorTreeComposite& root = Composite(*tree, std::make_unique<CompositeSequence>());
        Wire(entry, root);
        for (int s = 0; s < 4; ++s)
        {
            NodeBehaviorTreeComposite& selector = Composite(*tree, std::make_unique<CompositeSelector>());
            Wire(root, selector);
            for (int q = 0; q < 2; ++q)
            {
                NodeBehaviorTreeComposite& sequence = Composite(*tree, std::make_unique<CompositeSequence>());
                Wire(selector, sequence);
                for (int t = 0; t < 2; ++t)
                {
                    NodeBehaviorTreeTask& task = Task(*tree, withInstructions);
                    if (running && s == 2 && q == 0 && t == 1) task.Instructions().Add(std::make_unique<Endless>());
                    Wire(sequence, task);
                }
            }
        }
        Wire(root, Task(*tree, withInstructions));
        return tree;
    }

    // The nodes a tick visits on average: every visit stores the node's status once, and each restart
    // of the finished tree raises one status change of its own.
    double VisitsPerTick(Processor& processor, int ticks)
    {
        int changes = 0;
        int starts = 0;
        const Engine::EventToken changed = processor.RuntimeData().EventChangeStatus.Subscribe([&] { ++changes; });
        const Engine::EventToken started = processor.EventStart.Subscribe([&] { ++starts; });
        for (int i = 0; i < ticks; ++i) processor.Tick();
        processor.RuntimeData().EventChangeStatus.Unsubscribe(changed);
        processor.EventStart.Unsubscribe(started);
        return static_cast<double>(changes - starts) / ticks;
    }

    // One tick of the processor, looping for ever: the tree starts its tasks, sees them finish and is
    // restarted, over and over (or, with `running`, ticks down to its one running leaf). Steady state:
    // after a few warm-up cycles.
    void Tick(benchmark::State& state, bool withInstructions, bool running = false)
    {
        Engine::Scene scene;
        std::shared_ptr<BehaviorTree> tree = MakeTree(withInstructions, running);
        if (tree->Nodes().size() != 31) state.SkipWithError("the tree should have 31 nodes");
        Processor& processor =
            scene.CreateGameObject("Agent").AddComponent<Processor>(tree, UpdateLoop::Forever, UpdateTime::Manual);
        for (int i = 0; i < 64; ++i) processor.Tick();
        // A pass to Success takes 10 ticks (each task answers Running on the tick that starts it) and
        // 82 visits; the running tree visits 8 nodes a tick.
        const double visits = VisitsPerTick(processor, 50);
        if (visits != (running ? 8.0 : 82.0 / 10.0)) state.SkipWithError(("unexpected visits per tick: " + std::to_string(visits)).c_str());

        const uint64_t before = Bench::Allocations();
        for (auto _ : state)
        {
            processor.Tick();
            benchmark::DoNotOptimize(processor.Status());
        }
        const double allocations = static_cast<double>(Bench::Allocations() - before);
        const auto ticks = static_cast<double>(state.iterations());
        state.counters["per_visit"] =
            benchmark::Counter(ticks * visits, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        Bench::RequireNoAllocations(state, allocations / ticks, "allocs_per_tick",
                                    std::string("a steady-state tick of the 31-node tree") +
                                        (withInstructions ? " with instructions" : "") + (running ? " running" : ""));
    }

    // Tasks with empty instruction lists.
    void BehaviorTreeTick31Nodes(benchmark::State& state) { Tick(state, false); }
    BENCHMARK(BehaviorTreeTick31Nodes);

    // The same tree with one leaf deep in it running, which no tick finishes or restarts.
    void BehaviorTreeTick31NodesRunning(benchmark::State& state) { Tick(state, false, true); }
    BENCHMARK(BehaviorTreeTick31NodesRunning);

    // The same tree with one instruction per task that acts at once: each start runs the list as a task.
    void BehaviorTreeTick31NodesWithInstructions(benchmark::State& state) { Tick(state, true); }
    BENCHMARK(BehaviorTreeTick31NodesWithInstructions);
}

BENCH_MAIN();
