#pragma once

#include "Behavior/Runtime/Nodes/BehaviorTree/Decorators/TDecorator.h"

#include "Framework/Properties/PropertyGetDecimal.h"

#include <cstdint>
#include <utility>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // The seven decorators. "Clear" below means the decorator node and its whole subtree go back to
    // Ready (their runtime values stay), so the subtree starts over within the same run of the tree.

    // Success and Failure swapped.
    class DecoratorInvert : public TDecorator
    {
    public:
        bool Conditions(TNode&, Processor&, Graph&) const override { return true; }
        Status Run(Status status, TNode& node, Processor& processor, Graph& graph) const override;
    };

    // Failure once the child finishes (or answers Ready).
    class DecoratorFail : public TDecorator
    {
    public:
        bool Conditions(TNode&, Processor&, Graph&) const override { return true; }
        Status Run(Status status, TNode& node, Processor& processor, Graph& graph) const override;
    };

    // Success once the child finishes (or answers Ready).
    class DecoratorSuccess : public TDecorator
    {
    public:
        bool Conditions(TNode&, Processor&, Graph&) const override { return true; }
        Status Run(Status status, TNode& node, Processor& processor, Graph& graph) const override;
    };

    // Runs the child for ever: clears it whenever it finishes.
    class DecoratorRunning : public TDecorator
    {
    public:
        bool Conditions(TNode&, Processor&, Graph&) const override { return true; }
        Status Run(Status status, TNode& node, Processor& processor, Graph& graph) const override;
    };

    // Runs the child up to m_Times times (at least once), clearing it between runs; then answers the
    // last result and stops ticking the child until the runtime data restarts.
    class DecoratorRepeat : public TDecorator
    {
    public:
        static constexpr double DEFAULT_TIMES = 5.0;

        DecoratorRepeat() = default;
        explicit DecoratorRepeat(Common::PropertyGetDecimal times) : m_Times(std::move(times)) {}

        bool Conditions(TNode& node, Processor& processor, Graph& graph) const override;
        Status Run(Status status, TNode& node, Processor& processor, Graph& graph) const override;

        // m_Times read with the processor's context: truncated to an integer (saturating; infinite or
        // undefined counts as 1) and at least 1.
        int32_t MaxCycles(const Processor& processor) const;

        void Serialize(Engine::Archive& ar) override;

    private:
        Common::PropertyGetDecimal m_Times{DEFAULT_TIMES};
    };

    // Runs the child again while it fails; Success when it succeeds.
    class DecoratorWhileFail : public TDecorator
    {
    public:
        bool Conditions(TNode& node, Processor& processor, Graph& graph) const override;
        Status Run(Status status, TNode& node, Processor& processor, Graph& graph) const override;
    };

    // Runs the child again while it succeeds; Failure when it fails.
    class DecoratorWhileSuccess : public TDecorator
    {
    public:
        bool Conditions(TNode& node, Processor& processor, Graph& graph) const override;
        Status Run(Status status, TNode& node, Processor& processor, Graph& graph) const override;
    };
}
