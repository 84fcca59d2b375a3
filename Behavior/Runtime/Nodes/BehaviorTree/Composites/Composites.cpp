/*
 * Turns the answers of a composite node's children into one status. The selector and the sequence
 * hand their loop to the shared steps in TreeStep and supply just the order of visits through
 * GetIndex. The parallel walks the wires itself, counts the finished children and leaves the
 * answer to Decide. Run is const and writes no field of the composite, so the parallel counts
 * afresh at every tick.
 */
#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeShuffle.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeParallel.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSelector.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSequence.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TreeSteps.h"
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
        // Null when the node has no outputs. The port stays owned by the node.
        const TOutputPort* FirstOutputOf(const TNode& node)
        {
            const Ports::OutputList& outputs = node.Ports().Outputs();
            return outputs.empty() ? nullptr : outputs.front().get();
        }
    }

    Status CompositeSelector::Run(TNode& node, Processor& processor, Graph& graph) const
    {
        // The lambda calls the virtual GetIndex, so a random subclass changes the order of visits
        // without a loop of its own.
        return TreeStep::Selector(NodeAccess{processor, graph}, node, IsRandom(),
                                  [this](int32_t index, const ValueBehaviorTreeShuffle* shuffle) {
                                      return GetIndex(index, shuffle);
                                  });
    }

    int32_t CompositeSelector::GetIndex(int32_t index, const ValueBehaviorTreeShuffle*) const { return index; }

    int32_t CompositeRandomSelector::GetIndex(int32_t index, const ValueBehaviorTreeShuffle* shuffle) const
    {
        // Without a shuffle the wire order stands. With one whose Get(0) is 2, the first step
        // visits child 2.
        return shuffle ? shuffle->Get(static_cast<size_t>(index)) : index;
    }

    Status CompositeSequence::Run(TNode& node, Processor& processor, Graph& graph) const
    {
        return TreeStep::Sequence(NodeAccess{processor, graph}, node, IsRandom(),
                                  [this](int32_t index, const ValueBehaviorTreeShuffle* shuffle) {
                                      return GetIndex(index, shuffle);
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
        // Decide is not asked here, so an unwired parallel succeeds even under AlwaysFailure.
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
        // A child that is Running or Ready is in neither count. One success and one failure among
        // three children give 2 < 3, so the node stays Running, even if AtLeastOneSuccess is
        // already met.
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
            // Both "All" rules test that the opposite result is absent, so with 0 and 0 either one
            // succeeds. Two successes and one failure fail both.
            case SuccessWhen::AllSuccess: return answer(failures == 0);
            case SuccessWhen::AllFailure: return answer(successes == 0);
            case SuccessWhen::MoreSuccess: return answer(successes > failures);
            case SuccessWhen::MoreFailure: return answer(failures > successes);
            case SuccessWhen::AlwaysSuccess: return Status::Success;
            case SuccessWhen::AlwaysFailure: return Status::Failure;
        }
        // Reached when m_SuccessWhen holds a number outside the enumerators.
        throw Engine::ArgumentOutOfRange("m_SuccessWhen", "unknown success rule " +
                                                              std::to_string(static_cast<int32_t>(m_SuccessWhen)));
    }

    void CompositeParallel::Serialize(Engine::Archive& ar) { ar("m_SuccessWhen", m_SuccessWhen); }
}
