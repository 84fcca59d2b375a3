/*
 * Picks the task sequence to run by searching, for each goal, the orders in which the graph's
 * tasks can be applied. Belief names become bit positions, so a world state is a row of 64-bit
 * words and testing or applying a condition is a bit operation. The per-goal planner prepares
 * candidates, start row and scratch before the recursive search, which reads them all from members
 * and leaves its results in the ending steps. The cheapest ending is then turned back into
 * identifiers and a full state, and the resulting plans compete by weight.
 */
#include "Behavior/Runtime/Classes/Data/Values/ValueActionPlanRoot.h"

#include "Behavior/Runtime/Assets/ActionPlan.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskInstructions.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskSubgraph.h"
#include "Behavior/Runtime/Nodes/ActionPlan/TNodeActionPlanTask.h"
#include "Behavior/Runtime/Classes/Beliefs/Beliefs.h"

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
            // Each identifier is kept once, in graph order. Its position here is the task index
            // used throughout the search, so it also decides which of two equally cheap plans is
            // found first.
            if (std::find(m_Tasks.begin(), m_Tasks.end(), node->Id()) == m_Tasks.end()) m_Tasks.push_back(node->Id());
        }
    }

    void ValueActionPlanRoot::AddGoal(const Goal& goal)
    {
        // Removing first puts the goal's old slot on top of the free list, where the code below
        // takes it straight back. With A, B, C in slots 0, 1, 2, adding B again frees slot 1 and
        // reuses it.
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
        // The slot is emptied rather than erased, because the other goals' stored indices would
        // shift otherwise.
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
        // Read once, so that all goals are planned from the same state; a graph that is no action
        // plan starts from an empty one.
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

    // Returns the belief's index, which is also its bit position in a state row. Names are only
    // appended until the next preparation clears them, so indices already stored in conditions
    // stay valid.
    uint32_t ValueActionPlanRoot::Intern(const std::string& name)
    {
        // Interned names are equal exactly when their texts are, so comparing texts finds a name
        // without making one.
        for (size_t i = 0; i < m_Beliefs.size(); ++i)
            if (m_Beliefs[i].String() == name) return static_cast<uint32_t>(i);
        m_Beliefs.emplace_back(name);
        return static_cast<uint32_t>(m_Beliefs.size() - 1);
    }

    // Appends the conditions to the shared list and reports them as a start and a count, which
    // survive the list's reallocation. Null beliefs give a count of 0, so a task without
    // preconditions is applicable in any state.
    void ValueActionPlanRoot::AddConditions(const Beliefs* beliefs, uint32_t& first, uint32_t& count)
    {
        first = static_cast<uint32_t>(m_Conditions.size());
        if (beliefs)
            for (const auto& belief : beliefs->Items())
                if (belief) m_Conditions.push_back({Intern(belief->Name().String()), belief->Value()});
        count = static_cast<uint32_t>(m_Conditions.size()) - first;
    }

    Behavior::Plan ValueActionPlanRoot::Plan(Processor& processor, const Graph& graph, const Goal& goal, const State& state)
    {
        // Everything a visit needs is resolved before the search: the candidates' nodes and conditions,
        // with every belief name interned to a bit of the world state. A graph never changes at run
        // time, so this is done once per graph and kept for later searches.
        if (m_PreparedFor != graph.Serial())
        {
            m_PreparedFor = graph.Serial();
            m_Beliefs.clear();
            m_Conditions.clear();
            m_Candidates.clear();
            for (const Engine::IdString& id : m_Tasks)
            {
                Candidate candidate;
                candidate.Node = dynamic_cast<const TNodeActionPlanTask*>(graph.GetFromNodeId(id));
                if (candidate.Node)
                {
                    AddConditions(candidate.Node->GetPreConditions(graph), candidate.Pre, candidate.PreCount);
                    AddConditions(candidate.Node->GetPostConditions(graph), candidate.Post, candidate.PostCount);
                }
                // Added even without a node, so that candidate i always matches task i; the search
                // skips it.
                m_Candidates.push_back(candidate);
            }
        }
        // The goal may be a belief that no task mentions, so it is interned before the row width
        // is computed. Widths round up: 64 beliefs take one word, 65 take two.
        m_Goal = Intern(goal.Name().String());
        m_Words = (m_Beliefs.size() + 63) / 64;
        // One row for the start and one for each task a path can hold. Sized up front, because the
        // search keeps pointers into it while it recurses.
        m_States.assign((m_Candidates.size() + 1) * m_Words, 0);
        for (size_t i = 0; i < m_Beliefs.size(); ++i)
            if (state.Get(m_Beliefs[i])) m_States[i / 64] |= uint64_t{1} << (i % 64);
        m_Used.assign(m_Candidates.size(), 0);
        m_Path.clear();
        m_Path.reserve(m_Candidates.size());
        m_EndingSteps.clear();
        m_EndingPaths.clear();
        m_Args = &processor.Args();

        const bool found = Search(0, 0.0f);
        m_Args = nullptr;
        if (!found || m_EndingSteps.empty()) return Plan::NONE;

        const EndingStep* best = &m_EndingSteps.front();
        // Strictly greater, so the earliest of equally cheap steps is kept.
        for (const EndingStep& step : m_EndingSteps)
            if (best->Cost > step.Cost) best = &step;

        Behavior::Plan plan;
        // The state after the best step: the given one with the effects of its tasks applied in order.
        State complete = state.Copy();
        // The effects are replayed by name because the bit rows hold only interned beliefs, while
        // the copied state keeps everything else it was given.
        for (uint32_t i = 0; i < best->Length; ++i)
        {
            const uint32_t task = EndingPath(*best)[i];
            if (!m_Tasks[task].IsEmpty()) plan.Sequence.push_back(m_Tasks[task]);
            const Candidate& candidate = m_Candidates[task];
            for (uint32_t c = candidate.Post; c < candidate.Post + candidate.PostCount; ++c)
                complete.Set(m_Beliefs[m_Conditions[c].Belief], m_Conditions[c].Value);
        }
        plan.SetCost(best->Cost);
        plan.CompleteState = std::move(complete);
        return plan;
    }

    // Tries each unused candidate as the next step and recurses until the goal holds or nothing
    // applies. Work grows factorially: three always applicable tasks that never reach the goal
    // cost 3 + 6 + 6 = 15 visits.
    bool ValueActionPlanRoot::Search(uint32_t depth, float cost)
    {
        const uint64_t* parent = m_States.data() + depth * m_Words;
        uint64_t* child = m_States.data() + (depth + 1) * m_Words;
        // Belief 70 is bit 6 of word 1.
        auto holds = [](const uint64_t* row, uint32_t belief) { return (row[belief / 64] >> (belief % 64) & 1u) != 0; };
        bool found = false;
        // The candidates not yet on the path, in the order of the graph's tasks.
        for (uint32_t i = 0; i < m_Candidates.size(); ++i)
        {
            if (m_Used[i]) continue;
            const Candidate& candidate = m_Candidates[i];
            if (!candidate.Node) continue;
            bool applicable = true;
            for (uint32_t c = candidate.Pre; c < candidate.Pre + candidate.PreCount && applicable; ++c)
                applicable = holds(parent, m_Conditions[c].Belief) == m_Conditions[c].Value;
            if (!applicable) continue;

            // Copied afresh for each candidate, which wipes the effects of the sibling tried
            // before it.
            std::copy(parent, parent + m_Words, child);
            for (uint32_t c = candidate.Post; c < candidate.Post + candidate.PostCount; ++c)
            {
                const uint64_t bit = uint64_t{1} << (m_Conditions[c].Belief % 64);
                uint64_t& word = child[m_Conditions[c].Belief / 64];
                word = m_Conditions[c].Value ? (word | bit) : (word & ~bit);
            }
            // Read anew at every visit: a cost may change while the search runs.
            const float stepCost = cost + candidate.Node->GetCost(*m_Args);
            if (holds(child, m_Goal))
            {
                // The goal holds: this branch goes no deeper.
                m_EndingSteps.push_back({stepCost, static_cast<uint32_t>(m_EndingPaths.size()), depth + 1});
                m_EndingPaths.insert(m_EndingPaths.end(), m_Path.begin(), m_Path.end());
                m_EndingPaths.push_back(i);
                found = true;
                continue;
            }
            // Marked only while the branch below is explored, so a task occurs at most once per
            // path yet stays available to sibling branches.
            m_Used[i] = 1;
            m_Path.push_back(i);
            if (Search(depth + 1, stepCost)) found = true;
            m_Path.pop_back();
            m_Used[i] = 0;
        }
        return found;
    }

    // Drops every occurrence of the identifier, keeps the order of the rest and leaves the input
    // untouched.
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
