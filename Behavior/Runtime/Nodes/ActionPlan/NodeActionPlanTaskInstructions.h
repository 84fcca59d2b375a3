#pragma once

#include "Behavior/Runtime/Nodes/ActionPlan/TNodeActionPlanTask.h"
#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"
#include "Framework/VisualScripting/InstructionList.h"

#include <string>
#include <utility>

namespace Veltrane::Runtime::Behavior
{
    // A task that runs an instruction list. Stored fields after the task's: m_Name, m_Instructions.
    class NodeActionPlanTaskInstructions : public TNodeActionPlanTask
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::ACTION_PLAN_TASK;
        static constexpr const char* DEFAULT_NAME = "My State";

        // "{m_Name}:{Id}".
        std::string ToString() const override;
        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        void CopyFrom(const TNode* source) override;
        // The base cancel, then the running list stops before its next instruction.
        void Cancel(Processor& processor, Graph& graph) override;
        // m_Name, or "Task" when empty.
        std::string Name() const override;

        // Starts the list, named after the node identifier, with a new record as its cancellation flag.
        Status RunInstructions(Processor& processor) const;

        void SetName(std::string name) { m_Name = std::move(name); }
        VisualScripting::InstructionList& Instructions() noexcept { return m_Instructions; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeActionPlanTaskInstructions() = default;
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;

    private:
        std::string m_Name = DEFAULT_NAME;
        VisualScripting::InstructionList m_Instructions;
    };
}
