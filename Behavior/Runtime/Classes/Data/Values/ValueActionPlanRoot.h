#pragma once

#include "Behavior/Runtime/Classes/Beliefs/Goal.h"
#include "Behavior/Runtime/Classes/Beliefs/Plan.h"
#include "Behavior/Runtime/Classes/Beliefs/State.h"
#include "Behavior/Runtime/Classes/Data/IValue.h"
#include "Engine/Core/IdString.h"
#include "Engine/Core/PropertyName.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    class Graph;
    class Processor;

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
        // The cheapest sequence of tasks that makes the goal true from the state, or Plan::NONE.
        Behavior::Plan Plan(Processor& processor, const Graph& graph, const Goal& goal, const State& state);
        // Depth first over every order of the candidates; true when an ending step was recorded below parent.
        bool SearchPath(const std::shared_ptr<const Step>& parent, const std::vector<Engine::IdString>& candidateIds,
                        const Goal& goal, Processor& processor, const Graph& graph);
        static std::vector<Engine::IdString> CopyTasksSubset(const std::vector<Engine::IdString>& taskIds,
                                                             const Engine::IdString& removeTaskId);

        const std::vector<Engine::IdString>& Tasks() const noexcept { return m_Tasks; }
        const std::vector<std::shared_ptr<const Step>>& EndingSteps() const noexcept { return m_EndingSteps; }

        void Restart() override { CurrentPlan.Reset(); }

        Behavior::Plan CurrentPlan;

    private:
        std::vector<std::optional<Goal>> m_GoalSlots;
        std::vector<size_t> m_FreeSlots;
        std::unordered_map<Engine::PropertyName, size_t> m_Goals;
        std::vector<Engine::IdString> m_Tasks;
        std::vector<std::shared_ptr<const Step>> m_EndingSteps;
    };
}
