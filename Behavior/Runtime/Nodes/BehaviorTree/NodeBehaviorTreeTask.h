#pragma once

#include "Behavior/Runtime/Nodes/BehaviorTree/Stop.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TNodeBehaviorTree.h"
#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"

#include "Framework/VisualScripting/ConditionList.h"
#include "Framework/VisualScripting/InstructionList.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A leaf that runs an instruction list as an asynchronous task and is polled on later ticks:
    // Running while the list runs, then Success, or Failure when the list faulted. Stored fields after
    // the node's: m_Stop, m_Conditions, m_Instructions.
    class NodeBehaviorTreeTask : public TNodeBehaviorTree
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::BEHAVIOR_TREE_TASK;

        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        void CopyFrom(const TNode* source) override;
        void Cancel(Processor& processor, Graph& graph) override;

        Behavior::Stop StopMode() const noexcept { return m_Stop; }
        void SetStop(Behavior::Stop stop) { m_Stop = stop; }
        VisualScripting::ConditionList& Conditions() noexcept { return m_Conditions; }
        VisualScripting::InstructionList& Instructions() noexcept { return m_Instructions; }

        void Serialize(Engine::Archive& ar) override;

        // The update of a node without conditions, and the cancel, over either access of TreeAccess.h.
        template <class A>
        Status Visit(const A& access);
        template <class A>
        void CancelWith(const A& access);

    protected:
        NodeBehaviorTreeTask() = default;
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;
        Behavior::Ports::InputList CreateInputs() const override;
        void RefreshPassKind() override { SetPassKind(Behavior::PassKind::Task, typeid(NodeBehaviorTreeTask)); }

    private:
        // Update of a node with conditions.
        Status UpdateConditioned(Processor& processor, Graph& graph);
        // Update of an unfinished node whose conditions hold.
        template <class A>
        Status Advance(const A& access, Status status);
        template <class A>
        void StartInstructions(const A& access);
        // The answer of a node whose list was started on an earlier tick.
        template <class A>
        Status Poll(const A& access) const;

        Behavior::Stop m_Stop = Behavior::Stop::Immediately;
        VisualScripting::ConditionList m_Conditions;
        VisualScripting::InstructionList m_Instructions;
    };
}
