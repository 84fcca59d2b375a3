#pragma once

#include "Behavior/Runtime/Nodes/ActionPlan/TNodeActionPlan.h"
#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"

#include <string>

namespace Veltrane::Runtime::Behavior
{
    // Makes a plan when it is ready (and again once finished) and runs the plan's tasks in order.
    class NodeActionPlanRoot : public TNodeActionPlan
    {
    public:
        static constexpr const char* TYPE_ID = NodeTypes::ACTION_PLAN_ROOT;

        // "Root:{Id}".
        std::string ToString() const override;
        Engine::PropertyName TypeId() const override { return Engine::PropertyName(TYPE_ID); }
        // Running becomes Failure, and the plan's running tasks are cancelled too, as every graph kind
        // stops what it runs: a list left going would run on unsupervised, or beside its own restart.
        void Cancel(Processor& processor, Graph& graph) override;

    protected:
        NodeActionPlanRoot() = default;
        friend struct NodeFactory;

        Status Update(Processor& processor, Graph& graph) override;
    };
}
