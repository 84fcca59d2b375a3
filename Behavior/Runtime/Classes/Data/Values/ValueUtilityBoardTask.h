#pragma once

#include "Behavior/Runtime/Classes/Data/IValue.h"
#include "Behavior/Runtime/Classes/Data/Values/TaskRunning.h"
#include "Framework/Common/ICancellable.h"
#include "Engine/Tasks/Task.h"

#include <memory>
#include <optional>
#include <utility>

namespace Veltrane::Runtime::Behavior
{
    // Kept under a utility board's task: its last score and the record of its running execute list,
    // which doubles as that list's cancellation flag. Each start of the task has a record of its own.
    class ValueUtilityBoardTask : public IValueWithScore, public Common::ICancellable
    {
    public:
        float Score() const override { return m_Score; }
        void SetScore(float score) override { m_Score = score; }

        const std::optional<Engine::Task>& Task() const noexcept { return m_Task; }
        void SetTask(Engine::Task task) { m_Task = std::move(task); }
        bool IsCancelled() const override { return m_IsCancelled; }
        // False without a task; else true until it has completed, been cancelled or faulted.
        bool IsRunning() const { return IsTaskRunning(m_Task); }

        // The running list stops before its next instruction; the score stays.
        void Abort()
        {
            m_Task.reset();
            m_IsCancelled = true;
        }

        // Forgets the task and the score but never lowers a raised flag: a processor restart aborts the
        // board first, and the list that abort stopped must not resume afterwards.
        void Restart() override
        {
            m_Task.reset();
            m_Score = 0.0f;
        }

        // A record for a new start: the stored one, renewed, when no list holds it any more (see
        // ReuseUnshared), else a new one. Its score stays until the start has run (ResetScore).
        static std::shared_ptr<ValueUtilityBoardTask> ForNewStart(std::shared_ptr<ValueUtilityBoardTask> stored)
        {
            std::shared_ptr<ValueUtilityBoardTask> record = ReuseUnshared(std::move(stored));
            record->m_Task.reset();
            record->m_IsCancelled = false;
            return record;
        }
        // The score of a new record, which the next scoring writes again.
        void ResetScore() { m_Score = 0.0f; }

    private:
        float m_Score = 0.0f;
        std::optional<Engine::Task> m_Task;
        bool m_IsCancelled = false;
    };
}
