#pragma once

#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/TComposite.h"

#include <cstdint>

namespace Veltrane::Runtime::Behavior
{
    class ValueBehaviorTreeShuffle;

    // Runs its unfinished children in order until one answers Running or Success, and cancels the
    // unfinished children after it. Once finished, it answers its finished status until cleared.
    class CompositeSelector : public TComposite
    {
    public:
        Status Run(TNode& node, Processor& processor, Graph& graph) const override;
        // The position of the child visited at loop step `index`.
        virtual int32_t GetIndex(int32_t index, const ValueBehaviorTreeShuffle* shuffle) const;

    protected:
        // Whether the children are visited in the shuffled order.
        virtual bool IsRandom() const { return false; }
    };

    // A selector over its children in a random order, drawn anew each time it starts from Ready.
    class CompositeRandomSelector : public CompositeSelector
    {
    public:
        int32_t GetIndex(int32_t index, const ValueBehaviorTreeShuffle* shuffle) const override;

    protected:
        bool IsRandom() const override { return true; }
    };
}
