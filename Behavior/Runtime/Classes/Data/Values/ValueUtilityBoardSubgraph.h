#pragma once

#include "Behavior/Runtime/Classes/Data/IValue.h"

namespace Veltrane::Runtime::Behavior
{
    // Kept under a utility board's subgraph node: its last score.
    class ValueUtilityBoardSubgraph : public IValueWithScore
    {
    public:
        float Score() const override { return m_Score; }
        void SetScore(float score) override { m_Score = score; }
        void Restart() override { m_Score = 0.0f; }

    private:
        float m_Score = 0.0f;
    };
}
