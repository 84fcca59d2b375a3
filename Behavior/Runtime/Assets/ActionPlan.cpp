/*
 * Runs a goal-driven graph through its first node and keeps each processor's goals in that
 * processor's runtime data, not in the shared asset. Run and Abort both find the root through
 * RootOf, while AddGoal and RemoveGoal work on the value stored under the same node. Goals can
 * therefore be added before the first Run.
 */
#include "Behavior/Runtime/Assets/ActionPlan.h"

#include "Behavior/Runtime/Classes/Data/Values/ValueActionPlanRoot.h"
#include "Behavior/Runtime/Components/Processor.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanRoot.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskInstructions.h"
#include "Engine/Serialization/Archive.h"

#include <memory>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        // Compiles first, so that the nodes have their state slots before the root touches runtime
        // data. The answer is null for an empty graph, an empty first entry or a first node of
        // another kind; Run then reports Success and Abort does nothing.
        NodeActionPlanRoot* RootOf(const Graph& graph)
        {
            graph.Compile();
            const Graph::NodeList& nodes = graph.Nodes();
            return nodes.empty() ? nullptr : dynamic_cast<NodeActionPlanRoot*>(nodes[ActionPlan::INDEX_ROOT].get());
        }
    }

    Status ActionPlan::Run(Processor& processor)
    {
        NodeActionPlanRoot* root = RootOf(*this);
        return root ? root->Run(processor, *this) : Status::Success;
    }

    void ActionPlan::Abort(Processor& processor)
    {
        if (NodeActionPlanRoot* root = RootOf(*this)) root->Cancel(processor, *this);
    }

    void ActionPlan::AddGoal(const Goal& goal, Processor& processor) const
    {
        Compile();
        if (Nodes().empty() || !Nodes()[INDEX_ROOT]) return;
        const TNode& first = *Nodes()[INDEX_ROOT];
        std::shared_ptr<ValueActionPlanRoot> value = first.GetValue<ValueActionPlanRoot>(processor);
        if (!value)
        {
            // The first goal for a processor creates the value; later calls find it and add to it,
            // so goals already there are kept.
            value = std::make_shared<ValueActionPlanRoot>(*this);
            processor.RuntimeData().SetValue(first, value);
        }
        value->AddGoal(goal);
    }

    void ActionPlan::RemoveGoal(const Goal& goal, Processor& processor) const
    {
        Compile();
        if (Nodes().empty() || !Nodes()[INDEX_ROOT]) return;
        // Nothing is created here: removing a goal before any was added has no effect.
        if (std::shared_ptr<ValueActionPlanRoot> value = Nodes()[INDEX_ROOT]->GetValue<ValueActionPlanRoot>(processor))
            value->RemoveGoal(goal);
    }

    // Replaces all nodes, so it belongs before the graph's first compile, which happens only once.
    // The root must be pushed first, because INDEX_ROOT is 0.
    void ActionPlan::Reset()
    {
        Nodes().clear();
        std::unique_ptr<NodeActionPlanRoot> root = NodeFactory::Create<NodeActionPlanRoot>();
        root->SetPosition(ROOT_POSITION);
        std::unique_ptr<NodeActionPlanTaskInstructions> task = NodeFactory::Create<NodeActionPlanTaskInstructions>();
        task->SetPosition(TASK_POSITION);
        Nodes().push_back(std::move(root));
        Nodes().push_back(std::move(task));
    }

    void ActionPlan::Serialize(Engine::Archive& ar)
    {
        Graph::Serialize(ar);
        ar("m_Thoughts", m_Thoughts);
    }
}
