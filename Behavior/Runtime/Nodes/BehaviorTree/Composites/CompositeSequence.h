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
        CompositeSequence() noexcept = default;

        Status Run(TNode& node, Processor& processor, Graph& graph) const override;
        virtual int32_t GetIndex(int32_t index, const ValueBehaviorTreeShuffle* shuffle) const;

    protected:
        explicit CompositeSequence(bool random) noexcept : m_Random(random) {}
        bool IsRandom() const noexcept { return m_Random; }

    private:
        // The random kind visits its children in the shuffled order; the plain kind never reads it.
        // A flag rather than a virtual query: every tick through the node asks it.
        bool m_Random = false;
    };

    // A sequence over its children in a random order, drawn anew each time it starts from Ready.
    class CompositeRandomSequence : public CompositeSequence
    {
    public:
        CompositeRandomSequence() noexcept : CompositeSequence(true) {}
        int32_t GetIndex(int32_t index, const ValueBehaviorTreeShuffle* shuffle) const override;
    };
}
