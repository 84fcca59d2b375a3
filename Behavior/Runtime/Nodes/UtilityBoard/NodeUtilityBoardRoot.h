#pragma once

#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/TNodeUtilityBoard.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Behavior
{
    // Marks the board; never chosen, because its score never beats the lowest one.
    class NodeUtilityBoardRoot : public TNodeUtilityBoard
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::UTILITY_BOARD_ROOT;

        // "Root:{Id}".
        std::string ToString() const override;
        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        void Cancel(Processor&, Graph&) override {}
        std::shared_ptr<IValueWithScore> RequireData(Processor&) const override { return nullptr; }
        // The lowest finite float; nothing is stored.
        float RecalculateScore(Processor& processor, Graph& graph) const override;

    protected:
        NodeUtilityBoardRoot() = default;
        friend struct NodeFactory;

        Status Update(Processor&, Graph&) override { return Status::Success; }
    };
}
