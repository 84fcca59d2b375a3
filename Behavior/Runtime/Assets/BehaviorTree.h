#pragma once

#include "Behavior/Runtime/Assets/Graph.h"

namespace Veltrane::Runtime::Behavior
{
    // The graph kind in which an entry node leads to one child, and composites, decorators, tasks and
    // subgraph nodes branch below it. Ticked from the entry at every iteration; every node decides from
    // the statuses in the runtime data whether it works again, resumes or answers its finished result.
    class BehaviorTree : public Graph
    {
    public:
        static constexpr const char* MENU_PATH = "Veltrane/Behavior/Behavior Tree";
        static constexpr const char* DEFAULT_NAME = "My Behavior Tree";

        // No nodes: Success; otherwise the run of the node at index 0.
        Status Run(Processor& processor) override;
        // Cancels the node at index 0, which reaches its whole subtree.
        void Abort(Processor& processor) override;

        // The editor's default content: one new entry node at the origin.
        void Reset();

    protected:
        // Refuses a cycle of wires, which would tick, cancel and clear without end.
        void Validate() const override;
    };
}
