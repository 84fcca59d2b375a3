#pragma once

#include "Behavior/Runtime/Classes/Beliefs/Goal.h"
#include "Behavior/Runtime/Classes/Beliefs/Plan.h"
#include "Behavior/Runtime/Classes/Beliefs/State.h"
#include "Behavior/Runtime/Classes/Data/IValue.h"
#include "Engine/Core/IdString.h"
#include "Engine/Core/PropertyName.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Veltrane::Runtime::Common
{
    class Args;
}

namespace Veltrane::Runtime::Behavior
{
    class Beliefs;
    class Graph;
    class Processor;
    class TNodeActionPlanTask;

    // The planner of one action-plan root for one processor: its goals, the graph's task identifiers
    // (collected once, when the value is made) and the plan being run. Goals survive restarts.
    class ValueActionPlanRoot : public IValue
    {
    public:
        explicit ValueActionPlanRoot(const Graph& graph);

        // Replaces a goal of the same name, keeping its place.
        void AddGoal(const Goal& goal);
        // By name; the weight is ignored, an absent name too.
        void RemoveGoal(const Goal& goal);
        // In table order: a new goal takes the place freed most recently, else goes last.
        std::vector<Goal> Goals() const;

        // Chooses the plan with the highest weight over all goals into CurrentPlan; the later goal wins ties.
        void Plan(Processor& processor, const Graph& graph);
        // The cheapest sequence of tasks that makes the goal true from the state, or Plan::NONE. The
        // search goes depth first over every order of the applicable tasks, reading each one's cost at
        // every visit, and records a step wherever the goal becomes true; the first of the cheapest
        // steps wins.
        Behavior::Plan Plan(Processor& processor, const Graph& graph, const Goal& goal, const State& state);
        static std::vector<Engine::IdString> CopyTasksSubset(const std::vector<Engine::IdString>& taskIds,
                                                             const Engine::IdString& removeTaskId);

        // A step at which the last search made its goal true: its cost and its tasks (indices into
        // Tasks(), first to last, in EndingPath).
        struct EndingStep
        {
            float Cost = 0.0f;
            uint32_t First = 0;
            uint32_t Length = 0;
        };

        const std::vector<Engine::IdString>& Tasks() const noexcept { return m_Tasks; }
        // Every ending step of the last search, in the order they were recorded.
        const std::vector<EndingStep>& EndingSteps() const noexcept { return m_EndingSteps; }
        const uint32_t* EndingPath(const EndingStep& step) const noexcept { return m_EndingPaths.data() + step.First; }

        void Restart() override { CurrentPlan.Reset(); }

        Behavior::Plan CurrentPlan;

    private:
        // A belief a task requires or sets, by its index among the beliefs of one search.
        struct Condition
        {
            uint32_t Belief = 0;
            bool Value = false;
        };

        // A candidate of one search, resolved once: its node (none when the identifier names no task)
        // and its conditions, as ranges of m_Conditions.
        struct Candidate
        {
            const TNodeActionPlanTask* Node = nullptr;
            uint32_t Pre = 0;
            uint32_t PreCount = 0;
            uint32_t Post = 0;
            uint32_t PostCount = 0;
        };

        uint32_t Intern(const std::string& name);
        void AddConditions(const Beliefs* beliefs, uint32_t& first, uint32_t& count);
        // Below the step at `depth` (whose state is row `depth` of m_States) with the cost so far.
        bool Search(uint32_t depth, float cost);

        std::vector<std::optional<Goal>> m_GoalSlots;
        std::vector<size_t> m_FreeSlots;
        std::unordered_map<Engine::PropertyName, size_t> m_Goals;
        std::vector<Engine::IdString> m_Tasks;

        // The search's scratch, kept from one search to the next so that a search allocates only
        // while these grow to its size. World states are bit rows, one per depth of the path.
        std::vector<Engine::PropertyName> m_Beliefs;
        std::vector<Condition> m_Conditions;
        std::vector<Candidate> m_Candidates;
        std::vector<uint64_t> m_States;
        std::vector<uint32_t> m_Path;
        std::vector<uint8_t> m_Used;
        std::vector<EndingStep> m_EndingSteps;
        std::vector<uint32_t> m_EndingPaths;
        uint64_t m_PreparedFor = 0;
        size_t m_Words = 0;
        uint32_t m_Goal = 0;
        const Common::Args* m_Args = nullptr;
    };
}
