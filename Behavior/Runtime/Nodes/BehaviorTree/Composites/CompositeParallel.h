#pragma once

#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/TComposite.h"

#include "Engine/Serialization/Enum.h"

#include <cstdint>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // Runs every child at every tick, finished or not, and answers by its rule once all have finished.
    class CompositeParallel : public TComposite
    {
    public:
        enum class SuccessWhen : int32_t
        {
            AtLeastOneSuccess = 0,
            AtLeastOneFailure = 1,
            AllSuccess = 2,
            AllFailure = 3,
            MoreSuccess = 4, // a tie fails
            MoreFailure = 5, // a tie fails
            AlwaysSuccess = 6,
            AlwaysFailure = 7,
        };
        friend VELTRANE_ENUM(SuccessWhen, {{SuccessWhen::AtLeastOneSuccess, "AtLeastOneSuccess"},
                                           {SuccessWhen::AtLeastOneFailure, "AtLeastOneFailure"},
                                           {SuccessWhen::AllSuccess, "AllSuccess"},
                                           {SuccessWhen::AllFailure, "AllFailure"},
                                           {SuccessWhen::MoreSuccess, "MoreSuccess"},
                                           {SuccessWhen::MoreFailure, "MoreFailure"},
                                           {SuccessWhen::AlwaysSuccess, "AlwaysSuccess"},
                                           {SuccessWhen::AlwaysFailure, "AlwaysFailure"}})

        CompositeParallel() = default;
        explicit CompositeParallel(SuccessWhen successWhen) : m_SuccessWhen(successWhen) {}

        Status Run(TNode& node, Processor& processor, Graph& graph) const override;

        // The answer for s successes and f failures among finished children.
        Status Decide(int32_t successes, int32_t failures) const;

        void Serialize(Engine::Archive& ar) override;

    private:
        SuccessWhen m_SuccessWhen = SuccessWhen::AtLeastOneSuccess;
    };
}
