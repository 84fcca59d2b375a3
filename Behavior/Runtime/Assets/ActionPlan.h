#pragma once

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Classes/Beliefs/Goal.h"
#include "Behavior/Runtime/Classes/Thoughts/Thoughts.h"
#include "Engine/Core/Math.h"

#include <cstddef>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // The goal-driven graph kind: its root makes a plan of task nodes for the goals that scenes add at
    // run time and runs it. The goals and the plan live in the runtime data, under the first node.
    // Stored field after the graph's: m_Thoughts.
    class ActionPlan : public Graph
    {
    public:
        static constexpr const char* MENU_PATH = "Veltrane/Behavior/Action Plan";
        static constexpr const char* DEFAULT_NAME = "My Action Plan";
        static constexpr size_t INDEX_ROOT = 0;
        static constexpr Engine::Vector2 ROOT_POSITION{0.0f, 50.0f};
        static constexpr Engine::Vector2 TASK_POSITION{0.0f, -50.0f};

        // Runs the root; Success when the first node is not a root.
        Status Run(Processor& processor) override;
        // Cancels the root: a running root fails, its running task goes on.
        void Abort(Processor& processor) override;

        // Creates the planner's value under the first node when it is missing; a goal of the same
        // name is replaced.
        void AddGoal(const Goal& goal, Processor& processor) const;
        void RemoveGoal(const Goal& goal, Processor& processor) const;

        // The editor's default content: a root and a task, not wired.
        void Reset();

        const Behavior::Thoughts& GetThoughts() const noexcept { return m_Thoughts; }
        Behavior::Thoughts& GetThoughts() noexcept { return m_Thoughts; }

        void Serialize(Engine::Archive& ar) override;

    private:
        Behavior::Thoughts m_Thoughts;
    };
}
