#pragma once

#include "Behavior/Runtime/Assets/Graph.h"

#include "Engine/Core/Math.h"

#include <cstddef>

namespace Veltrane::Runtime::Behavior
{
    // The graph kind in which exactly one node is current at a time. Its first node is the enter node
    // and its second the exit node; the current node lives in the runtime data, under the enter node.
    class StateMachine : public Graph
    {
    public:
        static constexpr const char* MENU_PATH = "Veltrane/Behavior/State Machine";
        static constexpr const char* DEFAULT_NAME = "My State Machine";
        static constexpr size_t INDEX_ENTER = 0;
        static constexpr size_t INDEX_EXIT = 1;
        static constexpr Engine::Vector2 ENTER_POSITION{-100.0f, 0.0f};
        static constexpr Engine::Vector2 EXIT_POSITION{100.0f, 0.0f};

        // Runs the current node (the enter node while none is); Success once the exit node has been
        // reached, Running otherwise. Never Failure.
        Status Run(Processor& processor) override;
        // Cancels the current node; the current identifier stays.
        void Abort(Processor& processor) override;

        // The editor's default content: an enter and an exit node, not wired.
        void Reset();

    protected:
        // Refuses a machine with nodes that does not start with its enter node and then its exit node.
        void Validate() const override;
    };
}
