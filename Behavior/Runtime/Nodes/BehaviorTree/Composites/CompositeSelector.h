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
        CompositeSelector() noexcept = default;

        Status Run(TNode& node, Processor& processor, Graph& graph) const override;
        // The position of the child visited at loop step `index`.
        virtual int32_t GetIndex(int32_t index, const ValueBehaviorTreeShuffle* shuffle) const;

    protected:
        explicit CompositeSelector(bool random) noexcept : m_Random(random) {}
        bool IsRandom() const noexcept { return m_Random; }

    private:
        // The random kind visits its children in the shuffled order; the plain kind never reads it.
        // A flag rather than a virtual query: every tick through the node asks it.
        bool m_Random = false;
    };

    // A selector over its children in a random order, drawn anew each time it starts from Ready.
    class CompositeRandomSelector : public CompositeSelector
    {
    public:
        CompositeRandomSelector() noexcept : CompositeSelector(true) {}
        int32_t GetIndex(int32_t index, const ValueBehaviorTreeShuffle* shuffle) const override;
    };
}
