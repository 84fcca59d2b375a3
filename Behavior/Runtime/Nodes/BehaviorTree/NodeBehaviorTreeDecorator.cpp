/*
 * Runs the one child when the decorator allows it and lets the decorator turn the child's answer
 * into the node's. Both decorator calls receive this node, through which a decorator can read its
 * status and values or clear its subtree.
 */
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeDecorator.h"

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Decorators/Decorators.h"
#include "Behavior/Runtime/Nodes/Shared/CloneStored.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/BehaviorTreePorts.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Behavior
{
    NodeBehaviorTreeDecorator::NodeBehaviorTreeDecorator() : m_Decorator(std::make_unique<DecoratorInvert>()) {}

    Status NodeBehaviorTreeDecorator::Update(Processor& processor, Graph& graph)
    {
        if (!m_Decorator) return Status::Failure;
        // Ready stands for "not ticked" and is what the decorator gets when Conditions refuses.
        Status child = Status::Ready;
        if (m_Decorator->Conditions(*this, processor, graph))
        {
            const TOutputPort* output = FirstOutput();
            if (!output) return Status::Failure;
            // An undecorated node: nothing to pass on.
            if (output->Connections().empty()) return Status::Success;
            TNode* node = FirstChild(graph);
            // A wire that leads to no node counts as a successful child, but unlike the early
            // returns above it still passes through the decorator: DecoratorInvert makes it
            // Failure.
            child = node ? node->Run(processor, graph) : Status::Success;
        }
        return m_Decorator->Run(child, *this, processor, graph);
    }

    void NodeBehaviorTreeDecorator::Cancel(Processor& processor, Graph& graph)
    {
        // The node's own cancel comes first, then the child's, whether or not Conditions would
        // allow a tick.
        TNodeBehaviorTree::Cancel(processor, graph);
        if (TNode* child = FirstChild(graph)) child->Cancel(processor, graph);
    }

    void NodeBehaviorTreeDecorator::CopyFrom(const TNode* source)
    {
        const auto* other = dynamic_cast<const NodeBehaviorTreeDecorator*>(source);
        if (!other) return;
        // A deep copy, so that the two nodes never share one decorator.
        m_Decorator = CloneStored(other->m_Decorator);
    }

    void NodeBehaviorTreeDecorator::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Decorator", m_Decorator);
    }

    Behavior::Ports::InputList NodeBehaviorTreeDecorator::CreateInputs() const
    {
        Behavior::Ports::InputList inputs;
        inputs.push_back(std::make_unique<InputPortBehaviorTreeDefault>());
        return inputs;
    }

    Behavior::Ports::OutputList NodeBehaviorTreeDecorator::CreateOutputs() const
    {
        Behavior::Ports::OutputList outputs;
        outputs.push_back(std::make_unique<OutputPortBehaviorTreeDefault>());
        return outputs;
    }
}
