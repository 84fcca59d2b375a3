#pragma once

#include "Behavior/Runtime/Assets/Graph.h"
#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetDecimal.h"

#include <cstddef>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // The graph kind that scores every node at each iteration and runs the one with the highest score
    // among those whose conditions hold. Its first node is a root that only marks the board; nothing is
    // wired. The chosen node lives in the runtime data, under the root.
    //
    // Stored fields after the graph's: m_Minimum (constant 0), m_Maximum (constant 1), the range every
    // score is normalised from and mapped back into.
    class UtilityBoard : public Graph
    {
    public:
        static constexpr const char* MENU_PATH = "Veltrane/Behavior/Utility Board";
        static constexpr const char* DEFAULT_NAME = "My Utility Board";
        static constexpr size_t INDEX_ROOT = 0;

        UtilityBoard();

        // Scores every node after the root; cancels the node that ran before when another wins, then
        // runs the winner and answers its status. Success when there is nothing to choose.
        Status Run(Processor& processor) override;
        // Cancels the running node and forgets it.
        void Abort(Processor& processor) override;

        // The editor's default content: one root at the origin.
        void Reset();

        float GetMinimum(const Common::Args& args) const;
        float GetMaximum(const Common::Args& args) const;
        const Common::PropertyGetDecimal& Minimum() const noexcept { return m_Minimum; }
        const Common::PropertyGetDecimal& Maximum() const noexcept { return m_Maximum; }
        void SetMinimum(Common::PropertyGetDecimal minimum) { m_Minimum = std::move(minimum); }
        void SetMaximum(Common::PropertyGetDecimal maximum) { m_Maximum = std::move(maximum); }

        void Serialize(Engine::Archive& ar) override;

    private:
        Common::PropertyGetDecimal m_Minimum{0.0};
        Common::PropertyGetDecimal m_Maximum{1.0};
    };
}
