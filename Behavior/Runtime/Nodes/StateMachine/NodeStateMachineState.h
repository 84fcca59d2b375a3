#pragma once

#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"
#include "Behavior/Runtime/Nodes/StateMachine/Check.h"
#include "Behavior/Runtime/Nodes/StateMachine/TNodeStateMachine.h"

#include "Framework/VisualScripting/ConditionList.h"
#include "Framework/VisualScripting/InstructionList.h"

#include <string>
#include <utility>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A state: an enter list when it becomes current, an update list run in cycles while it is current,
    // and an exit list when a transition leaves it. Entered when its conditions hold.
    // Stored fields after the node's: m_Name, m_Check, m_Conditions, m_OnEnter, m_OnExit, m_Instructions.
    class NodeStateMachineState : public TNodeStateMachine
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::STATE_MACHINE_STATE;
        static constexpr const char* DEFAULT_NAME = "My State";

        // "{m_Name}:{Id}".
        std::string ToString() const override;
        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        void CopyFrom(const TNode* source) override;
        // Running becomes Success, and a running update list stops before its next instruction.
        void Cancel(Processor& processor, Graph& graph) override;
        bool TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler) override;

        // The three lists, each started without being awaited, with the processor's context and a
        // runner named after the node ("Enter:{id}", "Update:{id}", "Exit:{id}"). Only the update list
        // gets the node's runtime value as its cancellation flag.
        void RunOnEnter(Processor& processor) const;
        void RunOnUpdate(Processor& processor) const;
        void RunOnExit(Processor& processor) const;

        const std::string& Name() const noexcept { return m_Name; }
        void SetName(std::string name) { m_Name = std::move(name); }
        Behavior::Check CheckMode() const noexcept { return m_Check; }
        void SetCheck(Behavior::Check check) { m_Check = check; }
        VisualScripting::ConditionList& Conditions() noexcept { return m_Conditions; }
        VisualScripting::InstructionList& OnEnter() noexcept { return m_OnEnter; }
        VisualScripting::InstructionList& OnExit() noexcept { return m_OnExit; }
        VisualScripting::InstructionList& Instructions() noexcept { return m_Instructions; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeStateMachineState() = default;
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;
        Behavior::Ports::InputList CreateInputs() const override;
        Behavior::Ports::OutputList CreateOutputs() const override;

    private:
        std::string m_Name = DEFAULT_NAME;
        Behavior::Check m_Check = Behavior::Check::EveryCycle;
        VisualScripting::ConditionList m_Conditions;
        VisualScripting::InstructionList m_OnEnter;
        VisualScripting::InstructionList m_OnExit;
        VisualScripting::InstructionList m_Instructions;
    };
}
