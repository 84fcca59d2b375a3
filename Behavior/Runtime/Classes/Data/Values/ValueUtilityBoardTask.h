#pragma once

#include "Behavior/Runtime/Classes/Data/IValue.h"
#include "Behavior/Runtime/Classes/Data/Values/TValueTask.h"

namespace Veltrane::Runtime::Behavior
{
    // Kept under a utility board's task: its last score and the record of its running execute list,
    // which doubles as that list's cancellation flag. Each start of the task has a record of its own;
    // an abort keeps the score.
    class ValueUtilityBoardTask : public TTaskRecord<IValueWithScore>
    {
    public:
        float Score() const override { return m_Score; }
        void SetScore(float score) override { m_Score = score; }

        // Forgets the task and the score but never lowers a raised flag: a processor restart aborts the
        // board first, and the list that abort stopped must not resume afterwards.
        void Restart() override
        {
            TTaskRecord::Restart();
            m_Score = 0.0f;
        }

        // The score of a new record, which the next scoring writes again. A renewed record keeps its
        // score until the start has run.
        void ResetScore() { m_Score = 0.0f; }

    private:
        float m_Score = 0.0f;
    };
}
