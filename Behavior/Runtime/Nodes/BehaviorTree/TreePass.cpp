#include "Behavior/Runtime/Nodes/BehaviorTree/TreeAccess.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TreeSteps.h"

#include "Engine/Core/Errors.h"

#include <string>

namespace Veltrane::Runtime::Behavior
{
    void TreeStep::UnknownStatus(Status status)
    {
        throw Engine::ArgumentOutOfRange("status", "unknown status " + std::to_string(static_cast<int32_t>(status)));
    }

    namespace
    {
        // Whether a composite node has no conditions, and so runs by its composite's plain step.
        bool Unconditioned(TNode& node) noexcept
        {
            return static_cast<NodeBehaviorTreeComposite&>(node).Conditions().IsEmpty();
        }
    }

    Status CellAccess::Run(TNode& child) const
    {
        Status status;
        // Only the built-in kinds of this graph, and only while nothing (conditions) asks for more
        // than their plain step; everything else runs as usual.
        if (!Resolves(child)) return child.Run(Proc, Tree);
        switch (child.m_PassKind)
        {
            case PassKind::Entry: status = static_cast<NodeBehaviorTreeEntry&>(child).Visit(*this); break;
            case PassKind::Task:
            {
                auto& task = static_cast<NodeBehaviorTreeTask&>(child);
                if (!task.Conditions().IsEmpty()) return child.Run(Proc, Tree);
                status = task.Visit(*this);
                break;
            }
            case PassKind::Selector:
            case PassKind::RandomSelector:
                if (!Unconditioned(child)) return child.Run(Proc, Tree);
                status = TreeStep::Selector(*this, child, child.m_PassKind == PassKind::RandomSelector,
                                            &TreeStep::Shuffled);
                break;
            case PassKind::Sequence:
            case PassKind::RandomSequence:
                if (!Unconditioned(child)) return child.Run(Proc, Tree);
                status = TreeStep::Sequence(*this, child, child.m_PassKind == PassKind::RandomSequence,
                                            &TreeStep::Shuffled);
                break;
            default: return child.Run(Proc, Tree);
        }
        Store(child, status);
        return status;
    }

    void CellAccess::Cancel(TNode& child) const
    {
        if (!Resolves(child)) return child.Cancel(Proc, Tree);
        switch (child.m_PassKind)
        {
            case PassKind::Entry: return static_cast<NodeBehaviorTreeEntry&>(child).CancelWith(*this);
            case PassKind::Task: return static_cast<NodeBehaviorTreeTask&>(child).CancelWith(*this);
            case PassKind::Composite:
            case PassKind::Selector:
            case PassKind::RandomSelector:
            case PassKind::Sequence:
            case PassKind::RandomSequence: return static_cast<NodeBehaviorTreeComposite&>(child).CancelWith(*this);
            default: return child.Cancel(Proc, Tree);
        }
    }
}
