/*
 * Gates a composite behind the node's conditions and keeps the node's pass kind in step with the
 * composite it holds. Update runs the composite directly when there are no conditions; otherwise
 * UpdateConditioned checks them and, if they fail, lets m_Stop take part in the answer. The pass
 * kind is derived from the composite's class, so code that replaces m_Composite must call
 * RefreshPassKind afterwards.
 */
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeComposite.h"
#include "Behavior/Runtime/Nodes/Shared/Conditions.h"

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSelector.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSequence.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TreeSteps.h"
#include "Behavior/Runtime/Nodes/Shared/CloneStored.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/BehaviorTreePorts.h"

#include "Engine/Serialization/Archive.h"

#include <typeinfo>

namespace Veltrane::Runtime::Behavior
{
    NodeBehaviorTreeComposite::NodeBehaviorTreeComposite() : m_Composite(std::make_unique<CompositeSelector>()) {}

    Status NodeBehaviorTreeComposite::Update(Processor& processor, Graph& graph)
    {
        // Most composites have no conditions: then the update only hands over to the composite, and
        // keeping the other case out of line spares every tick through the node a stack frame.
        if (m_Composite && m_Conditions.IsEmpty()) return m_Composite->Run(*this, processor, graph);
        return UpdateConditioned(processor, graph);
    }

    [[gnu::noinline]] Status NodeBehaviorTreeComposite::UpdateConditioned(Processor& processor, Graph& graph)
    {
        // Checked first, since both paths below dereference the composite. A node without one
        // fails whatever its conditions say.
        if (!m_Composite) return Status::Failure;
        if (ConditionsHold(m_Conditions, processor.Args())) return m_Composite->Run(*this, processor, graph);
        // The composite is passed as a callback, so ConditionsFailed can decide whether it runs at
        // all.
        return ConditionsFailed(processor, graph, m_Stop, [&] { return m_Composite->Run(*this, processor, graph); });
    }

    void NodeBehaviorTreeComposite::Cancel(Processor& processor, Graph& graph) { CancelWith(NodeAccess{processor, graph}); }

    void NodeBehaviorTreeComposite::RefreshPassKind()
    {
        Behavior::PassKind kind = Behavior::PassKind::Composite;
        if (m_Composite)
        {
            // typeid of the dereferenced pointer gives the dynamic class, and the comparison is
            // exact. A dynamic_cast would also take a CompositeRandomSelector for a
            // CompositeSelector; a further subclass keeps the general Composite kind, so its own
            // Run is not mistaken for a built-in one.
            const std::type_info& type = typeid(*m_Composite);
            if (type == typeid(CompositeSelector)) kind = Behavior::PassKind::Selector;
            else if (type == typeid(CompositeRandomSelector)) kind = Behavior::PassKind::RandomSelector;
            else if (type == typeid(CompositeSequence)) kind = Behavior::PassKind::Sequence;
            else if (type == typeid(CompositeRandomSequence)) kind = Behavior::PassKind::RandomSequence;
        }
        SetPassKind(kind, typeid(NodeBehaviorTreeComposite));
    }

    void NodeBehaviorTreeComposite::CopyFrom(const TNode* source)
    {
        const auto* other = dynamic_cast<const NodeBehaviorTreeComposite*>(source);
        // A null source or a node of another class leaves this node unchanged.
        if (!other) return;
        m_Stop = other->m_Stop;
        m_Conditions = other->m_Conditions;
        // Each node owns its composite through a unique_ptr, so the copy needs its own object.
        m_Composite = CloneStored(other->m_Composite);
        RefreshPassKind();
    }

    void NodeBehaviorTreeComposite::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Stop", m_Stop);
        ar("m_Conditions", m_Conditions);
        ar("m_Composite", m_Composite);
        // Must follow the m_Composite field, as loading can replace the composite with one of
        // another class.
        RefreshPassKind();
    }

    Behavior::Ports::InputList NodeBehaviorTreeComposite::CreateInputs() const
    {
        Behavior::Ports::InputList inputs;
        inputs.push_back(std::make_unique<InputPortBehaviorTreeDefault>());
        return inputs;
    }

    Behavior::Ports::OutputList NodeBehaviorTreeComposite::CreateOutputs() const
    {
        Behavior::Ports::OutputList outputs;
        outputs.push_back(std::make_unique<OutputPortBehaviorTreeComposite>());
        return outputs;
    }
}
