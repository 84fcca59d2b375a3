#pragma once

#include "Behavior/Runtime/Nodes/BehaviorTree/TNodeBehaviorTree.h"
#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"

namespace Veltrane::Runtime::Behavior
{
    // The root of a tree: runs its one child until the tree has finished, then answers the finished
    // status until the runtime data restarts.
    class NodeBehaviorTreeEntry : public TNodeBehaviorTree
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::BEHAVIOR_TREE_ENTRY;

        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        void Cancel(Processor& processor, Graph& graph) override;

        // The update and the cancel over either access of TreeAccess.h.
        template <class A>
        Status Visit(const A& access);
        template <class A>
        void CancelWith(const A& access);

    protected:
        NodeBehaviorTreeEntry() = default;
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;
        Behavior::Ports::OutputList CreateOutputs() const override;
        void RefreshPassKind() override { SetPassKind(Behavior::PassKind::Entry, typeid(NodeBehaviorTreeEntry)); }
    };
}
