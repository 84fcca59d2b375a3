#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeShuffle.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeParallel.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSelector.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSequence.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Archive.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        const TOutputPort* FirstOutputOf(const TNode& node)
        {
            const Ports::OutputList& outputs = node.Ports().Outputs();
            return outputs.empty() ? nullptr : outputs.front().get();
        }

        // The wires of the first output port count as many as the port has; a node without one has none.
        int32_t WireCount(const Wires& children) { return static_cast<int32_t>(children.Size()); }

        // Whether the node has a first output port; a node with wires has one without looking.
        bool HasOutput(const TNode& node, const Wires& children)
        {
            return !children.Empty() || FirstOutputOf(node) != nullptr;
        }

        // A node starting from Ready draws a new order of its children (the plain kinds too).
        void DrawOrder(TNode& node, Processor& processor, int32_t wires)
        {
            if (ValueBehaviorTreeShuffle* stored = node.ValueOf<ValueBehaviorTreeShuffle>(processor))
            {
                // Drawn again in place: storing the same order anew would change nothing but the event.
                stored->Shuffle(wires);
                processor.RuntimeData().EntriesChanged();
                return;
            }
            auto shuffle = std::make_shared<ValueBehaviorTreeShuffle>();
            shuffle->Shuffle(wires);
            processor.RuntimeData().SetValue(node, std::move(shuffle));
        }

        // The order a random kind visits its children in, or none.
        // The order stays stored under the node while the node runs its children, so a plain pointer
        // to it is enough; only the node itself stores its order.
        ValueBehaviorTreeShuffle* ReadOrder(TNode& node, Processor& processor, int32_t wires)
        {
            ValueBehaviorTreeShuffle* shuffle = node.ValueOf<ValueBehaviorTreeShuffle>(processor);
            // An order that no longer fits the children (a restart emptied it while the node ran, or
            // another node of equal identifier shuffled it) is drawn again rather than read past its end.
            if (shuffle && shuffle->Length() != static_cast<size_t>(wires))
            {
                shuffle->Shuffle(wires);
                processor.RuntimeData().EntriesChanged();
            }
            return shuffle;
        }

        // The common start of selectors and sequences, given the node's own status: answers the
        // node's order, or none. The plain kinds visit in wire order and never read their order, so a
        // tick through a node that is already running does no more than this test.
        ValueBehaviorTreeShuffle* PrepareOrder(TNode& node, Processor& processor, Status own, int32_t wires, bool random)
        {
            if (own == Status::Ready) DrawOrder(node, processor, wires);
            return random ? ReadOrder(node, processor, wires) : nullptr;
        }
    }

    Status CompositeSelector::Run(TNode& node, Processor& processor, Graph& graph) const
    {
        // A selector that has finished keeps its answer until it is cleared, rather than running a
        // fallback after a success or succeeding after every child failed.
        const Status own = node.GetStatus(processor);
        if (IsFinished(own)) return own;

        const Wires children = node.Children(graph);
        const int32_t wires = WireCount(children);
        ValueBehaviorTreeShuffle* shuffle = PrepareOrder(node, processor, own, wires, IsRandom());
        if (!HasOutput(node, children)) return Status::Success;

        return children.WithTable([&](const auto& table) {
            Status result = Status::Success;
            bool done = false;
            for (int32_t index = 0; index < wires; ++index)
            {
                TNode* child = table[static_cast<size_t>(shuffle ? GetIndex(index, shuffle) : index)];
                if (!child) continue;
                if (IsFinished(child->GetStatus(processor))) continue;
                if (done)
                {
                    child->Cancel(processor, graph);
                    continue;
                }
                result = child->Run(processor, graph);
                done = result == Status::Running || result == Status::Success;
            }
            return result;
        });
    }

    int32_t CompositeSelector::GetIndex(int32_t index, const ValueBehaviorTreeShuffle*) const { return index; }

    int32_t CompositeRandomSelector::GetIndex(int32_t index, const ValueBehaviorTreeShuffle* shuffle) const
    {
        return shuffle ? shuffle->Get(static_cast<size_t>(index)) : index;
    }

    Status CompositeSequence::Run(TNode& node, Processor& processor, Graph& graph) const
    {
        const Wires children = node.Children(graph);
        const int32_t wires = WireCount(children);
        ValueBehaviorTreeShuffle* shuffle = PrepareOrder(node, processor, node.GetStatus(processor), wires, IsRandom());
        if (!HasOutput(node, children)) return Status::Success;

        return children.WithTable([&](const auto& table) {
            Status result = Status::Success;
            bool failed = false;
            for (int32_t index = 0; index < wires; ++index)
            {
                TNode* child = table[static_cast<size_t>(shuffle ? GetIndex(index, shuffle) : index)];
                if (!child) continue;
                if (failed)
                {
                    child->Cancel(processor, graph);
                    continue;
                }
                result = child->Run(processor, graph);
                if (result == Status::Running) return Status::Running;
                failed = result == Status::Failure;
            }
            return result;
        });
    }

    int32_t CompositeSequence::GetIndex(int32_t index, const ValueBehaviorTreeShuffle*) const { return index; }

    int32_t CompositeRandomSequence::GetIndex(int32_t index, const ValueBehaviorTreeShuffle* shuffle) const
    {
        return shuffle ? shuffle->Get(static_cast<size_t>(index)) : index;
    }

    Status CompositeParallel::Run(TNode& node, Processor& processor, Graph& graph) const
    {
        const TOutputPort* output = FirstOutputOf(node);
        if (!output || output->Connections().empty()) return Status::Success;
        int32_t children = 0;
        int32_t successes = 0;
        int32_t failures = 0;
        const Wires wires = node.Children(graph);
        for (size_t wire = 0; wire < wires.Size(); ++wire)
        {
            // A wire that leads nowhere is no child: it neither finishes nor holds the others up.
            TNode* child = wires[wire];
            if (!child) continue;
            ++children;
            const Status status = child->Run(processor, graph);
            if (status == Status::Success) ++successes;
            else if (status == Status::Failure) ++failures;
        }
        if (successes + failures < children) return Status::Running;
        return Decide(successes, failures);
    }

    Status CompositeParallel::Decide(int32_t successes, int32_t failures) const
    {
        auto answer = [](bool success) { return success ? Status::Success : Status::Failure; };
        switch (m_SuccessWhen)
        {
            case SuccessWhen::AtLeastOneSuccess: return answer(successes > 0);
            case SuccessWhen::AtLeastOneFailure: return answer(failures > 0);
            case SuccessWhen::AllSuccess: return answer(failures == 0);
            case SuccessWhen::AllFailure: return answer(successes == 0);
            case SuccessWhen::MoreSuccess: return answer(successes > failures);
            case SuccessWhen::MoreFailure: return answer(failures > successes);
            case SuccessWhen::AlwaysSuccess: return Status::Success;
            case SuccessWhen::AlwaysFailure: return Status::Failure;
        }
        throw Engine::ArgumentOutOfRange("m_SuccessWhen", "unknown success rule " +
                                                              std::to_string(static_cast<int32_t>(m_SuccessWhen)));
    }

    void CompositeParallel::Serialize(Engine::Archive& ar) { ar("m_SuccessWhen", m_SuccessWhen); }
}
