/*
 * Measures how long a planning search takes, how many task visits it makes and how much it
 * allocates. MakePlan builds a graph of a given number of tasks whose costs count their own reads,
 * Search warms the planner on it and then times repeated searches, and the two registered
 * benchmarks differ only in whether a task can meet the goal. The read counter is shared by every
 * cost object, so it is cleared after the warm-up, just before the timed loop.
 */
#include "Bench/AllocationCounter.h"

#include "Behavior/Runtime/Assets/ActionPlan.h"
#include "Behavior/Runtime/Classes/Beliefs/Belief.h"
#include "Behavior/Runtime/Classes/Beliefs/Goal.h"
#include "Behavior/Runtime/Classes/Beliefs/Plan.h"
#include "Behavior/Runtime/Classes/Beliefs/State.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueActionPlanRoot.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanConditions.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanRoot.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskInstructions.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Framework/Properties/PropertyGetDecimal.h"

#include "Engine/Scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
    using namespace Veltrane::Runtime::Behavior;
    namespace Common = Veltrane::Runtime::Common;

    // The search reads a task's cost at every visit, so counting the reads counts the visits.
    uint64_t g_CostReads = 0;

    class CountedCost : public Common::PropertyTypeGetDecimal
    {
    public:
        // Get is const and each task has a cost object of its own, so the tally lives in a global
        // rather than a member.
        double Get(const Common::Args&) const override
        {
            ++g_CostReads;
            return 1.0;
        }
        std::string String() const override { return "1"; }
    };

    // `tasks` tasks that apply in every state, each setting a belief of its own; when `reachable`, the
    // last one sets the goal instead. Unreachable, the search visits every ordering of every subset.
    std::shared_ptr<ActionPlan> MakePlan(int tasks, bool reachable)
    {
        auto plan = std::make_shared<ActionPlan>();
        plan->Nodes().push_back(NodeFactory::Create<NodeActionPlanRoot>());
        for (int i = 0; i < tasks; ++i)
        {
            std::unique_ptr<NodeActionPlanTaskInstructions> task = NodeFactory::Create<NodeActionPlanTaskInstructions>();
            task->SetCost(Common::PropertyGetDecimal(std::make_unique<CountedCost>()));
            std::unique_ptr<NodeActionPlanPostConditions> post = NodeFactory::Create<NodeActionPlanPostConditions>();
            // With 6 tasks and a reachable goal, tasks 0 to 4 set belief-0 to belief-4 and task 5
            // sets the goal.
            const bool setsGoal = reachable && i == tasks - 1;
            post->EditBeliefs().Add(std::make_unique<Belief>(setsGoal ? "goal" : "belief-" + std::to_string(i), true));
            // The connection stores the id of the post-condition's input port, so it must be made
            // while both pointers still own their nodes, before the moves below.
            task->Ports().Outputs().at(1)->Connections().push_back(post->Ports().Inputs().front()->Id());
            plan->Nodes().push_back(std::move(task));
            plan->Nodes().push_back(std::move(post));
        }
        return plan;
    }

    // One search for one goal, as the root makes when it plans.
    void Search(benchmark::State& state, bool reachable)
    {
        const int tasks = static_cast<int>(state.range(0));
        Engine::Scene scene;
        std::shared_ptr<ActionPlan> plan = MakePlan(tasks, reachable);
        Processor& processor =
            scene.CreateGameObject("Agent").AddComponent<Processor>(plan, UpdateLoop::Never, UpdateTime::Manual);
        ValueActionPlanRoot value(*plan);
        // The name must match the one MakePlan gives its last task's belief, or the reachable
        // search would find no plan.
        const Goal goal("goal", 1.0f);
        const State start;
        {
            // Warm: the first search may size what later ones reuse.
            const Plan first = value.Plan(processor, *plan, goal, start);
            if (first.Exists() != reachable) state.SkipWithError("unexpected plan");
        }

        g_CostReads = 0;
        const uint64_t before = Bench::Allocations();
        for (auto _ : state)
        {
            Plan made = value.Plan(processor, *plan, goal, start);
            benchmark::DoNotOptimize(made);
        }
        const double allocations = static_cast<double>(Bench::Allocations() - before);
        const auto visits = static_cast<double>(g_CostReads);
        state.counters["visits_per_search"] = benchmark::Counter(visits / static_cast<double>(state.iterations()));
        state.counters["allocs_per_visit"] = benchmark::Counter(allocations / visits);
        // Rate and invert together report elapsed time divided by visits, so 1,000 visits in 0.001
        // seconds show as one microsecond each.
        state.counters["per_visit"] = benchmark::Counter(visits, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        // The count covers the whole timed loop, so one allocation in any iteration fails the run.
        if (!reachable && allocations > 0) state.SkipWithError("a search for an unreachable goal allocated");
    }

    void PlannerUnreachable(benchmark::State& state) { Search(state, false); }
    // Six tasks give 1,957 ordered selections, counting the empty one, eight give 109,601 and ten
    // give 9,864,101, so the run time climbs steeply with each added task.
    BENCHMARK(PlannerUnreachable)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

    void PlannerReachable(benchmark::State& state) { Search(state, true); }
    BENCHMARK(PlannerReachable)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
