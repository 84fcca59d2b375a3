#pragma once

#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    // Base of the state-machine nodes. Exactly one node of a machine is current; a transition is a
    // wire, taken when the node at its far end agrees to run.
    class TNodeStateMachine : public TNode
    {
    public:
        // Called with the processor by the node being entered, once it has agreed to run: the node being
        // left finishes its exit then, and only then.
        using BeforeRunHandle = std::function<void(Processor&)>;

        // A Running node is stored as Success; any other status is kept.
        void Cancel(Processor& processor, Graph& graph) override;

        // Asks the node to become current; answers whether it did. An empty handler is none.
        virtual bool TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler) = 0;

        // Stores this node as the machine's current node, under the identifier of the graph's first node.
        void SetAsCurrentIndex(Processor& processor, Graph& graph) const;

    protected:
        TNodeStateMachine() = default;

        // Tries the wires of the first output port in stored order; the first node that agrees to run
        // ends the walk. Wires that lead nowhere, or to a node of another kind, are skipped.
        bool TryTransitions(Processor& processor, Graph& graph, const BeforeRunHandle& handler) const;

        // How often this node is on the processor's transition path right now.
        size_t TimesOnPath(Processor& processor) const;

        // Keeps a node on the processor's transition path for a scope.
        class PathScope
        {
        public:
            PathScope(Processor& processor, const TNode* node);
            ~PathScope();
            PathScope(const PathScope&) = delete;
            PathScope& operator=(const PathScope&) = delete;

        private:
            std::vector<const TNode*>& m_Path;
        };

        // Whether a state (or subgraph state) may run from a transition now. It is refused only when it
        // is already being updated inside its own update: re-entering the node being updated happens at
        // most once per tick, so a wire back to itself cannot recurse without end.
        bool MayReenter(Processor& processor) const { return TimesOnPath(processor) < 2; }
    };
}
