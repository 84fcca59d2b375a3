#pragma once

#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"
#include "Behavior/Runtime/Nodes/StateMachine/TNodeStateMachine.h"

#include "Framework/VisualScripting/ConditionList.h"

#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A junction on the way of a transition: passes it on through its own wires while its conditions
    // hold. It never becomes current. Stored fields after the node's: m_Name, m_Conditions.
    class NodeStateMachineConditions : public TNodeStateMachine
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::STATE_MACHINE_CONDITIONS;
        static constexpr const char* DEFAULT_NAME = "My Conditions";

        // "{m_Name}:{Id}".
        std::string ToString() const override;
        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        void CopyFrom(const TNode* source) override;
        // A junction already on the way of this transition closes a ring and answers no transition.
        bool TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler) override;

        const std::string& Name() const noexcept { return m_Name; }
        VisualScripting::ConditionList& Conditions() noexcept { return m_Conditions; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeStateMachineConditions() = default;
        friend struct NodeFactory;

        // Never reached in a running machine.
        Status Update(Processor&, Graph&) override { return Status::Ready; }
        Behavior::Ports::InputList CreateInputs() const override;
        Behavior::Ports::OutputList CreateOutputs() const override;

    private:
        std::string m_Name = DEFAULT_NAME;
        VisualScripting::ConditionList m_Conditions;
    };
}
