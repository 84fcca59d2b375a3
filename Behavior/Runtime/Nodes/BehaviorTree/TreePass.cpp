/*
 * Gives a tree pass its direct visit and cancel functions, which CellAccess picks by a node's pass
 * kind. A visit casts the node to the class its kind stands for, runs the shared step over the
 * pass's cells and stores the answer. Nodes with conditions are handed back to their virtual Run
 * instead. Cancels need no such detour, since they do not look at conditions.
 */
#include "Behavior/Runtime/Nodes/BehaviorTree/TreeAccess.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TreeSteps.h"

#include "Engine/Core/Errors.h"

#include <string>

namespace Veltrane::Runtime::Behavior
{
    // Defined out of line, so the steps inlined into their callers carry only a call and not the
    // building of the message.
    void TreeStep::UnknownStatus(Status status)
    {
        throw Engine::ArgumentOutOfRange("status", "unknown status " + std::to_string(static_cast<int32_t>(status)));
    }

    namespace
    {
        // The cast is unchecked: call this only for nodes whose kind is one of the selectors or
        // sequences.
        bool Conditioned(TNode& node) noexcept
        {
            return !static_cast<NodeBehaviorTreeComposite&>(node).Conditions().IsEmpty();
        }
    }

    // One function per kind, each with no more frame than its own step needs. Each stores the visit's
    // answer as TNode::Run does, and leaves a node with conditions to its own update.
    namespace TreePass
    {
        Status VisitEntry(const CellAccess& access, TNode& node)
        {
            const Status status = static_cast<NodeBehaviorTreeEntry&>(node).Visit(access);
            // The cells do not move during a pass, so the access is still good after the child has
            // run.
            access.Store(node, status);
            return status;
        }

        Status VisitTask(const CellAccess& access, TNode& node)
        {
            auto& task = static_cast<NodeBehaviorTreeTask&>(node);
            // Returns without a store here, because Run stores the status itself.
            if (!task.Conditions().IsEmpty()) return node.Run(access.Proc, access.Tree);
            const Status status = task.Visit(access);
            access.Store(node, status);
            return status;
        }

        template <PassKind Kind>
        Status VisitComposite(const CellAccess& access, TNode& node)
        {
            if (Conditioned(node)) return node.Run(access.Proc, access.Tree);
            // For example, RandomSequence makes this true and takes the Sequence branch, visiting
            // children in the stored order. Plain Sequence makes it false, so the step gets no
            // order, visits in wire order and never calls Shuffled.
            constexpr bool random = Kind == PassKind::RandomSelector || Kind == PassKind::RandomSequence;
            Status status;
            if constexpr (Kind == PassKind::Selector || Kind == PassKind::RandomSelector)
                status = TreeStep::Selector(access, node, random, &TreeStep::Shuffled);
            else
                status = TreeStep::Sequence(access, node, random, &TreeStep::Shuffled);
            access.Store(node, status);
            return status;
        }

        void CancelEntry(const CellAccess& access, TNode& node)
        {
            static_cast<NodeBehaviorTreeEntry&>(node).CancelWith(access);
        }

        void CancelTask(const CellAccess& access, TNode& node)
        {
            static_cast<NodeBehaviorTreeTask&>(node).CancelWith(access);
        }

        // One function serves every composite kind, since a cancel goes through all the wired
        // children whatever the kind or the drawn order.
        void CancelComposite(const CellAccess& access, TNode& node)
        {
            static_cast<NodeBehaviorTreeComposite&>(node).CancelWith(access);
        }

        // The template's body is visible only in this file, while CellAccess::Run calls it from a
        // header. Each kind dispatched there needs its line here, or other files that use it fail
        // to link.
        template Status VisitComposite<PassKind::Selector>(const CellAccess&, TNode&);
        template Status VisitComposite<PassKind::RandomSelector>(const CellAccess&, TNode&);
        template Status VisitComposite<PassKind::Sequence>(const CellAccess&, TNode&);
        template Status VisitComposite<PassKind::RandomSequence>(const CellAccess&, TNode&);
    }
}
