#pragma once

#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/TComposite.h"

#include <cstdint>

namespace Veltrane::Runtime::Behavior
{
    class ValueBehaviorTreeShuffle;

    // Runs its children in order, from the first at every tick, while they succeed: a Running child
    // answers at once, a failed one cancels the children after it. Finished children are run again and
    // answer their finished result.
    class CompositeSequence : public TComposite
    {
    public:
        Status Run(TNode& node, Processor& processor, Graph& graph) const override;
        virtual int32_t GetIndex(int32_t index, const ValueBehaviorTreeShuffle* shuffle) const;

    protected:
        virtual bool IsRandom() const { return false; }
    };

    // A sequence over its children in a random order, drawn anew each time it starts from Ready.
    class CompositeRandomSequence : public CompositeSequence
    {
    public:
        int32_t GetIndex(int32_t index, const ValueBehaviorTreeShuffle* shuffle) const override;

    protected:
        bool IsRandom() const override { return true; }
    };
}
