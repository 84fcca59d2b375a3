/*
 * Maps a child's status to the status its decorator node reports. The node first asks Conditions
 * whether to tick the child, then passes the child's answer, or Ready if it was not ticked, to
 * Run. The looping decorators clear the subtree and answer Running, which hides the finished
 * result from the parent and lets a later tick start the child again. Only DecoratorRepeat keeps a
 * count, stored as a value of the node in the processor's runtime data because the decorator
 * itself is const during a run.
 */
#include "Behavior/Runtime/Nodes/BehaviorTree/Decorators/Decorators.h"

#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeCycles.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Numeric.h"
#include "Engine/Serialization/Archive.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        // Called after each switch for a value outside the enumerators. Being noreturn, it lets
        // those functions end without a return statement.
        [[noreturn]] void UnknownStatus(Status status)
        {
            throw Engine::ArgumentOutOfRange("status", "unknown status " + std::to_string(static_cast<int32_t>(status)));
        }

        // The child is not run again here: the subtree is reset now and starts over when the node
        // is next ticked.
        Status ClearAndRun(TNode& node, Processor& processor, Graph& graph)
        {
            node.ClearNodes(processor, graph);
            return Status::Running;
        }
    }

    // Only finished results are swapped. Ready and Running pass through, so the parent still sees
    // an unfinished child as unfinished.
    Status DecoratorInvert::Run(Status status, TNode&, Processor&, Graph&) const
    {
        switch (status)
        {
            case Status::Ready: return Status::Ready;
            case Status::Running: return Status::Running;
            case Status::Success: return Status::Failure;
            case Status::Failure: return Status::Success;
        }
        UnknownStatus(status);
    }

    // Only Running is let through, so the parent waits for the child before it gets the fixed
    // answer.
    Status DecoratorFail::Run(Status status, TNode&, Processor&, Graph&) const
    {
        switch (status)
        {
            case Status::Running: return Status::Running;
            case Status::Ready:
            case Status::Success:
            case Status::Failure: return Status::Failure;
        }
        UnknownStatus(status);
    }

    Status DecoratorSuccess::Run(Status status, TNode&, Processor&, Graph&) const
    {
        switch (status)
        {
            case Status::Running: return Status::Running;
            case Status::Ready:
            case Status::Success:
            case Status::Failure: return Status::Success;
        }
        UnknownStatus(status);
    }

    // Neither result is ever passed on, so this decorator does not finish by itself.
    Status DecoratorRunning::Run(Status status, TNode& node, Processor& processor, Graph& graph) const
    {
        switch (status)
        {
            case Status::Ready: return Status::Ready;
            case Status::Running: return Status::Running;
            case Status::Success:
            case Status::Failure: return ClearAndRun(node, processor, graph);
        }
        UnknownStatus(status);
    }

    int32_t DecoratorRepeat::MaxCycles(const Processor& processor) const
    {
        const double times = m_Times.Get(processor.Args());
        // The finite check comes before the conversion, so NaN and infinity never reach it. For
        // example 2.9 gives 2, while 0 and -3 are raised to 1 by the max below.
        const int32_t cycles = std::isfinite(times) ? Engine::SaturateToInt32(times) : 1;
        return std::max(cycles, 1);
    }

    bool DecoratorRepeat::Conditions(TNode& node, Processor& processor, Graph&) const
    {
        const ValueBehaviorTreeCycles* cycles = node.ValueOf<ValueBehaviorTreeCycles>(processor);
        // No stored value means no finished run yet. As MaxCycles is at least 1, the first run is
        // always allowed.
        const int32_t counted = cycles ? cycles->Cycles() : 0;
        return counted < MaxCycles(processor);
    }

    Status DecoratorRepeat::Run(Status status, TNode& node, Processor& processor, Graph& graph) const
    {
        switch (status)
        {
            case Status::Ready: return Status::Ready;
            case Status::Running: return Status::Running;
            case Status::Success:
            case Status::Failure:
            {
                // Counts finished runs, whatever their result. With a limit of 3, the first two
                // finishes (1 < 3, 2 < 3) clear the subtree and answer Running, and the third
                // returns the child's own status. The count has to survive the clearing, or the
                // limit would not be reached.
                std::shared_ptr<ValueBehaviorTreeCycles> cycles = node.GetValue<ValueBehaviorTreeCycles>(processor);
                if (!cycles) cycles = std::make_shared<ValueBehaviorTreeCycles>();
                cycles->Increase();
                // Stored before the limit is checked, so that Conditions finds a newly made
                // counter at the next tick.
                processor.RuntimeData().SetValue(node, cycles);
                // The limit is read again at each finish, so a value that depends on the context
                // can lengthen or shorten a loop under way.
                if (cycles->Cycles() < MaxCycles(processor)) return ClearAndRun(node, processor, graph);
                return status;
            }
        }
        UnknownStatus(status);
    }

    void DecoratorRepeat::Serialize(Engine::Archive& ar) { ar("m_Times", m_Times); }

    // Looks at the decorator node's own status, not the child's. After a failed run the clearing
    // has put it back to Ready, so the child is ticked again.
    bool DecoratorWhileFail::Conditions(TNode& node, Processor& processor, Graph&) const
    {
        return node.GetStatus(processor) != Status::Success;
    }

    // Retries have no limit: a child that keeps failing keeps the node Running.
    Status DecoratorWhileFail::Run(Status status, TNode& node, Processor& processor, Graph& graph) const
    {
        switch (status)
        {
            case Status::Ready: return Status::Ready;
            case Status::Running: return Status::Running;
            case Status::Success: return Status::Success;
            case Status::Failure: return ClearAndRun(node, processor, graph);
        }
        UnknownStatus(status);
    }

    // The mirror of DecoratorWhileFail: here Failure is the result that ends the loop, so it alone
    // blocks the child.
    bool DecoratorWhileSuccess::Conditions(TNode& node, Processor& processor, Graph&) const
    {
        return node.GetStatus(processor) != Status::Failure;
    }

    Status DecoratorWhileSuccess::Run(Status status, TNode& node, Processor& processor, Graph& graph) const
    {
        switch (status)
        {
            case Status::Ready: return Status::Ready;
            case Status::Running: return Status::Running;
            case Status::Success: return ClearAndRun(node, processor, graph);
            case Status::Failure: return Status::Failure;
        }
        UnknownStatus(status);
    }
}
