#pragma once

// The steps of the built-in behavior-tree kinds, written once over an access (see TreeAccess.h): the
// node classes run them over NodeAccess, a tree pass over CellAccess. Forced inline, so that a pass
// makes one call per visited node.

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeShuffle.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeComposite.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TreeAccess.h"
#include "Behavior/Runtime/Nodes/Shared/StartList.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Engine/Tasks/Task.h"

#include <cstdint>
#include <memory>

namespace Veltrane::Runtime::Behavior
{
    namespace TreeStep
    {
        // The wires of the first output port count as many as the port has; a node without one has none.
        inline int32_t WireCount(const Wires& children) { return static_cast<int32_t>(children.Size()); }

        // Whether the node has a first output port; a node with wires has one without looking.
        inline bool HasOutput(const TNode& node, const Wires& children)
        {
            const Ports::OutputList& outputs = node.Ports().Outputs();
            return !children.Empty() || (!outputs.empty() && outputs.front());
        }

        // A node starting from Ready draws a new order of its children (the plain kinds too).
        template <class A>
        [[gnu::always_inline]] inline void DrawOrder(const A& access, TNode& node, int32_t wires)
        {
            if (ValueBehaviorTreeShuffle* stored = access.template ValueOf<ValueBehaviorTreeShuffle>(node))
            {
                // Drawn again in place: storing the same order anew would change nothing but the event.
                stored->Shuffle(wires);
                access.Proc.RuntimeData().EntriesChanged();
                return;
            }
            auto shuffle = std::make_shared<ValueBehaviorTreeShuffle>();
            shuffle->Shuffle(wires);
            access.Proc.RuntimeData().SetValue(node, std::move(shuffle));
        }

        // The order a random kind visits its children in, or none.
        // The order stays stored under the node while the node runs its children, so a plain pointer
        // to it is enough; only the node itself stores its order.
        template <class A>
        [[gnu::always_inline]] inline ValueBehaviorTreeShuffle* ReadOrder(const A& access, TNode& node, int32_t wires)
        {
            ValueBehaviorTreeShuffle* shuffle = access.template ValueOf<ValueBehaviorTreeShuffle>(node);
            // An order that no longer fits the children (a restart emptied it while the node ran, or
            // another node of equal identifier shuffled it) is drawn again rather than read past its end.
            if (shuffle && shuffle->Length() != static_cast<size_t>(wires))
            {
                shuffle->Shuffle(wires);
                access.Proc.RuntimeData().EntriesChanged();
            }
            return shuffle;
        }

        // The common start of selectors and sequences, given the node's own status: answers the
        // node's order, or none. The plain kinds visit in wire order and never read their order, so a
        // tick through a node that is already running does no more than this test.
        template <class A>
        [[gnu::always_inline]] inline ValueBehaviorTreeShuffle* PrepareOrder(const A& access, TNode& node, Status own, int32_t wires, bool random)
        {
            if (own == Status::Ready) DrawOrder(access, node, wires);
            return random ? ReadOrder(access, node, wires) : nullptr;
        }

        // The position of the child a random kind visits at loop step `index` of its order.
        inline int32_t Shuffled(int32_t index, const ValueBehaviorTreeShuffle* shuffle)
        {
            return shuffle->Get(static_cast<size_t>(index));
        }

        // A selector: its unfinished children in order until one answers Running or Success, then the
        // unfinished children after it cancelled. `order(index, shuffle)` maps a loop step to a child
        // position when the node has an order.
        template <class A, class Order>
        [[gnu::always_inline]] inline Status Selector(const A& access, TNode& node, bool random, Order&& order)
        {
            // A selector that has finished keeps its answer until it is cleared, rather than running a
            // fallback after a success or succeeding after every child failed.
            const Status own = access.StatusOf(node);
            if (IsFinished(own)) return own;

            const Wires children = access.ChildrenOf(node);
            const int32_t wires = WireCount(children);
            ValueBehaviorTreeShuffle* shuffle = PrepareOrder(access, node, own, wires, random);
            if (!HasOutput(node, children)) return Status::Success;

            return children.WithTable([&](const auto& table) {
                Status result = Status::Success;
                bool done = false;
                for (int32_t index = 0; index < wires; ++index)
                {
                    TNode* child = table[static_cast<size_t>(shuffle ? order(index, shuffle) : index)];
                    if (!child) continue;
                    if (IsFinished(access.ChildStatus(*child))) continue;
                    if (done)
                    {
                        access.Cancel(*child);
                        continue;
                    }
                    result = access.Run(*child);
                    done = result == Status::Running || result == Status::Success;
                }
                return result;
            });
        }

        // A sequence: its children in order while they succeed; a Running child answers at once, a
        // failed one cancels the children after it.
        template <class A, class Order>
        [[gnu::always_inline]] inline Status Sequence(const A& access, TNode& node, bool random, Order&& order)
        {
            const Wires children = access.ChildrenOf(node);
            const int32_t wires = WireCount(children);
            ValueBehaviorTreeShuffle* shuffle = PrepareOrder(access, node, access.StatusOf(node), wires, random);
            if (!HasOutput(node, children)) return Status::Success;

            return children.WithTable([&](const auto& table) {
                Status result = Status::Success;
                bool failed = false;
                for (int32_t index = 0; index < wires; ++index)
                {
                    TNode* child = table[static_cast<size_t>(shuffle ? order(index, shuffle) : index)];
                    if (!child) continue;
                    if (failed)
                    {
                        access.Cancel(*child);
                        continue;
                    }
                    result = access.Run(*child);
                    if (result == Status::Running) return Status::Running;
                    failed = result == Status::Failure;
                }
                return result;
            });
        }

        [[noreturn]] void UnknownStatus(Status status);
    }

    template <class A>
    [[gnu::always_inline]] inline void NodeBehaviorTreeComposite::CancelWith(const A& access)
    {
        CancelOwn(access, *this);
        const Wires wires = access.ChildrenOf(*this);
        const size_t count = wires.Size();
        wires.WithTable([&](const auto& table) {
            for (size_t wire = 0; wire < count; ++wire)
                if (TNode* child = table[wire]) access.Cancel(*child);
        });
    }

    template <class A>
    [[gnu::always_inline]] inline Status NodeBehaviorTreeEntry::Visit(const A& access)
    {
        const Status status = access.StatusOf(*this);
        if (IsFinished(status)) return status;
        if (!FirstOutput()) return Status::Failure;
        const Wires children = access.ChildrenOf(*this);
        if (TNode* child = children.Empty() ? nullptr : children[0]) return access.Run(*child);
        return Status::Success;
    }

    template <class A>
    [[gnu::always_inline]] inline void NodeBehaviorTreeEntry::CancelWith(const A& access)
    {
        CancelOwn(access, *this);
        const Wires children = access.ChildrenOf(*this);
        if (TNode* child = children.Empty() ? nullptr : children[0]) access.Cancel(*child);
    }

    template <class A>
    [[gnu::always_inline]] inline Status NodeBehaviorTreeTask::Visit(const A& access)
    {
        const Status status = access.StatusOf(*this);
        if (IsFinished(status)) return status;
        return Advance(access, status);
    }

    template <class A>
    [[gnu::always_inline]] inline Status NodeBehaviorTreeTask::Advance(const A& access, Status status)
    {
        switch (status)
        {
            case Status::Ready:
                StartInstructions(access);
                return Status::Running;
            case Status::Running: return Poll(access);
            default: break;
        }
        TreeStep::UnknownStatus(status);
    }

    template <class A>
    [[gnu::always_inline]] inline Status NodeBehaviorTreeTask::Poll(const A& access) const
    {
        const ValueBehaviorTreeTask* record = access.template ValueOf<ValueBehaviorTreeTask>(*this);
        if (!record) return Status::Success;
        if (record->IsRunning()) return Status::Running;
        return EndedList(access.Proc, *this, record->Task());
    }

    template <class A>
    void NodeBehaviorTreeTask::StartInstructions(const A& access)
    {
        Processor& processor = access.Proc;
        // An empty list ends at once. Its record, when nothing else holds it, is renewed in place:
        // the same record, task and event as storing a renewed copy, without touching its count.
        if (m_Instructions.IsEmpty())
            if (ValueBehaviorTreeTask* record = access.template UnsharedValueOf<ValueBehaviorTreeTask>(*this))
            {
                record->Renew();
                record->SetTask(Engine::Task());
                ValueRenewed(processor);
                return;
            }
        std::shared_ptr<ValueBehaviorTreeTask> record =
            TValueTask::ForNewStart(GetValue<ValueBehaviorTreeTask>(processor));
        record->SetTask(StartList(m_Instructions, processor, "", Id(), record));
        SetValue(processor, std::move(record));
    }

    template <class A>
    [[gnu::always_inline]] inline void NodeBehaviorTreeTask::CancelWith(const A& access)
    {
        CancelOwn(access, *this);
        if (ValueBehaviorTreeTask* record = access.template ValueOf<ValueBehaviorTreeTask>(*this)) record->Abort();
    }
}
