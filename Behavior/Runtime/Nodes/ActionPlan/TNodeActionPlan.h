#pragma once

#include "Behavior/Runtime/Classes/Beliefs/Beliefs.h"
#include "Behavior/Runtime/Nodes/Shared/TNode.h"
#include "Framework/Common/Args.h"

namespace Veltrane::Runtime::Behavior
{
    // A node of an action plan.
    class TNodeActionPlan : public TNode
    {
    public:
        // Running becomes Failure.
        void Cancel(Processor& processor, Graph& graph) override;

        // The beliefs a condition node carries; none for the other kinds.
        virtual const Behavior::Beliefs* Beliefs() const { return nullptr; }
        virtual float GetCost(const Common::Args&) const { return 0.0f; }

    protected:
        TNodeActionPlan() = default;
    };
}
