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

#include <benchmark/benchmark.h>

#include <memory>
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
    // sequences, each sequence over two tasks that finish at once.
    std::shared_ptr<BehaviorTree> MakeTree(bool withInstructions)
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
                for (int t = 0; t < 2; ++t) Wire(sequence, Task(*tree, withInstructions));
            }
        }
        Wire(root, Task(*tree, withInstructions));
        return tree;
    }

    // One tick of the processor, looping for ever: the tree starts its tasks, sees them finish and is
    // restarted, over and over. Steady state: after a few warm-up cycles.
    void Tick(benchmark::State& state, bool withInstructions)
    {
        Engine::Scene scene;
        std::shared_ptr<BehaviorTree> tree = MakeTree(withInstructions);
        if (tree->Nodes().size() != 31) state.SkipWithError("the tree should have 31 nodes");
        Processor& processor =
            scene.CreateGameObject("Agent").AddComponent<Processor>(tree, UpdateLoop::Forever, UpdateTime::Manual);
        for (int i = 0; i < 64; ++i) processor.Tick();

        const uint64_t before = Bench::Allocations();
        for (auto _ : state)
        {
            processor.Tick();
            benchmark::DoNotOptimize(processor.Status());
        }
        const double allocations = static_cast<double>(Bench::Allocations() - before);
        state.counters["allocs_per_tick"] = benchmark::Counter(allocations / static_cast<double>(state.iterations()));
        if (!withInstructions && allocations > 0) state.SkipWithError("a steady-state tick allocated");
    }

    // Tasks with empty instruction lists.
    void BehaviorTreeTick31Nodes(benchmark::State& state) { Tick(state, false); }
    BENCHMARK(BehaviorTreeTick31Nodes);

    // The same tree with one instruction per task that acts at once: each start runs the list as a task.
    void BehaviorTreeTick31NodesWithInstructions(benchmark::State& state) { Tick(state, true); }
    BENCHMARK(BehaviorTreeTick31NodesWithInstructions);
}

BENCHMARK_MAIN();
