#pragma once

#include "Behavior/Runtime/Classes/Beliefs/Goal.h"
#include "Behavior/Runtime/Classes/Beliefs/State.h"
#include "Engine/Core/IdString.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    // The tasks to run, in order, to make goals true.
    class Plan
    {
    public:
        static constexpr float MIN_COST = 0.0f;
        // The plan of an unreachable goal: never filled.
        static const Plan NONE;

        float Cost() const noexcept { return m_Cost; }
        void SetCost(float cost) { m_Cost = std::max(MIN_COST, cost); }
        bool Exists() const noexcept { return !Sequence.empty(); }
        void Insert(const Engine::IdString& nodeId) { Sequence.insert(Sequence.begin(), nodeId); }
        // Empties the sequence and the cost; the weight and complete state stay.
        void Reset()
        {
            Sequence.clear();
            m_Cost = 0.0f;
        }

        // The sum, over the goals true in the complete state, of each goal's weight per unit of cost;
        // 0 for a plan that does not exist or costs nothing.
        void GenerateWeight(const std::vector<Goal>& goals);

        // "- {id}" per task, one a line.
        std::string ToString() const;

        std::vector<Engine::IdString> Sequence;
        std::optional<State> CompleteState;
        float Weight = 0.0f;

    private:
        float m_Cost = 0.0f;
    };
}
