#pragma once

#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/TNodeUtilityBoard.h"
#include "Framework/VisualScripting/InstructionList.h"

#include <memory>
#include <string>
#include <utility>

namespace Veltrane::Runtime::Behavior
{
    // Runs its execute list when chosen and its exit list when that ends or the node loses the choice
    // while the list still runs. A finished task answers its status again until the statuses are cleared.
    // Stored fields after the utility-board node's: m_Name, m_OnExit, m_Instructions.
    class NodeUtilityBoardTask : public TNodeUtilityBoard
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::UTILITY_BOARD_TASK;
        static constexpr const char* DEFAULT_NAME = "My Task";

        // "{m_Name}:{Id}".
        std::string ToString() const override;
        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        void CopyFrom(const TNode* source) override;
        // The base cancel; then the exit list when the execute list still runs, and the execute list stops.
        void Cancel(Processor& processor, Graph& graph) override;
        std::shared_ptr<IValueWithScore> RequireData(Processor& processor) const override;

        // Starts the execute list ("Execute:{id}") with a record of its own as its cancellation flag: the
        // stored one renewed when nothing else holds it, else a new one.
        void RunOnExecute(Processor& processor) const;
        // Starts the exit list ("Exit:{id}"); the task is not kept.
        void RunOnExit(Processor& processor) const;

        const std::string& Name() const noexcept { return m_Name; }
        void SetName(std::string name) { m_Name = std::move(name); }
        VisualScripting::InstructionList& OnExit() noexcept { return m_OnExit; }
        VisualScripting::InstructionList& Instructions() noexcept { return m_Instructions; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        NodeUtilityBoardTask() = default;
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;

    private:
        std::string m_Name = DEFAULT_NAME;
        VisualScripting::InstructionList m_OnExit;
        VisualScripting::InstructionList m_Instructions;
    };
}
