#include "Behavior/Runtime/Classes/Data/Values/ValueActionPlanRoot.h"

#include "Behavior/Runtime/Assets/ActionPlan.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskInstructions.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskSubgraph.h"

#include <algorithm>

namespace Veltrane::Runtime::Behavior
{
    ValueActionPlanRoot::ValueActionPlanRoot(const Graph& graph)
    {
        for (const auto& node : graph.Nodes())
        {
            if (!dynamic_cast<const NodeActionPlanTaskInstructions*>(node.get()) &&
                !dynamic_cast<const NodeActionPlanTaskSubgraph*>(node.get()))
                continue;
            if (std::find(m_Tasks.begin(), m_Tasks.end(), node->Id()) == m_Tasks.end()) m_Tasks.push_back(node->Id());
        }
    }

    void ValueActionPlanRoot::AddGoal(const Goal& goal)
    {
        RemoveGoal(goal);
        size_t slot = m_GoalSlots.size();
        if (!m_FreeSlots.empty())
        {
            slot = m_FreeSlots.back();
            m_FreeSlots.pop_back();
            m_GoalSlots[slot] = goal;
        }
        else
        {
            m_GoalSlots.emplace_back(goal);
        }
        m_Goals.emplace(Engine::PropertyName(goal.Name().String()), slot);
    }

    void ValueActionPlanRoot::RemoveGoal(const Goal& goal)
    {
        auto found = m_Goals.find(Engine::PropertyName(goal.Name().String()));
        if (found == m_Goals.end()) return;
        m_GoalSlots[found->second].reset();
        m_FreeSlots.push_back(found->second);
        m_Goals.erase(found);
    }

    std::vector<Goal> ValueActionPlanRoot::Goals() const
    {
        std::vector<Goal> goals;
        for (const auto& slot : m_GoalSlots)
            if (slot) goals.push_back(*slot);
        return goals;
    }

    void ValueActionPlanRoot::Plan(Processor& processor, const Graph& graph)
    {
        CurrentPlan.Reset();
        const auto* plan = dynamic_cast<const ActionPlan*>(&graph);
        const State state = plan ? plan->GetThoughts().Meditate(processor) : State();
        const std::vector<Goal> goals = Goals();
        for (const Goal& goal : goals)
        {
            Behavior::Plan candidate = Plan(processor, graph, goal, state);
            candidate.GenerateWeight(goals);
            if (CurrentPlan.Exists() && CurrentPlan.Weight > candidate.Weight) continue;
            CurrentPlan = std::move(candidate);
        }
    }

    Behavior::Plan ValueActionPlanRoot::Plan(Processor& processor, const Graph& graph, const Goal& goal, const State& state)
    {
        const std::vector<Engine::IdString> candidates = m_Tasks;
        m_EndingSteps.clear();
        auto start = std::make_shared<const Step>(Engine::IdString(), nullptr, 0.0f, state);
        if (!SearchPath(start, candidates, goal, processor, graph) || m_EndingSteps.empty()) return Plan::NONE;

        std::shared_ptr<const Step> best = m_EndingSteps.front();
        for (const auto& step : m_EndingSteps)
            if (best->Cost > step->Cost) best = step;

        Behavior::Plan plan;
        for (const Step* step = best.get(); step; step = step->Parent.get())
            if (!step->Id.IsEmpty()) plan.Insert(step->Id);
        plan.SetCost(best->Cost);
        plan.CompleteState = best->ResolveState.Copy();
        return plan;
    }

    bool ValueActionPlanRoot::SearchPath(const std::shared_ptr<const Step>& parent,
                                         const std::vector<Engine::IdString>& candidateIds, const Goal& goal,
                                         Processor& processor, const Graph& graph)
    {
        const Engine::PropertyName goalName(goal.Name().String());
        bool found = false;
        for (const Engine::IdString& id : candidateIds)
        {
            const auto* task = dynamic_cast<const TNodeActionPlanTask*>(graph.GetFromNodeId(id));
            if (!task || !task->ResolveBy(parent->ResolveState, graph)) continue;

            State state = parent->ResolveState.Copy();
            state.Apply(task->GetPostConditions(graph));
            auto step = std::make_shared<const Step>(id, parent, parent->Cost + task->GetCost(processor.Args()), state);
            if (step->ResolveState.Get(goalName))
            {
                m_EndingSteps.push_back(std::move(step));
                found = true;
                continue;
            }
            if (SearchPath(step, CopyTasksSubset(candidateIds, id), goal, processor, graph)) found = true;
        }
        return found;
    }

    std::vector<Engine::IdString> ValueActionPlanRoot::CopyTasksSubset(const std::vector<Engine::IdString>& taskIds,
                                                                       const Engine::IdString& removeTaskId)
    {
        std::vector<Engine::IdString> subset;
        subset.reserve(taskIds.size());
        for (const Engine::IdString& id : taskIds)
            if (!(id == removeTaskId)) subset.push_back(id);
        return subset;
    }
}
