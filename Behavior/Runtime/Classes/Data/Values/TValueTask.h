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
    // The record of a node's running instruction list, which doubles as the list's cancellation flag,
    // kept as the value kind TBase its node reads. Each start of the node has a record of its own.
    template <class TBase>
    class TTaskRecord : public TBase, public Common::ICancellable
    {
    public:
        // None until the list starts, and again after Abort or Restart.
        const std::optional<Engine::Task>& Task() const noexcept { return m_Task; }
        void SetTask(Engine::Task task) { m_Task = std::move(task); }

        bool IsCancelled() const override { return m_IsCancelled; }
        // False without a task; else true until it has completed, been cancelled or faulted.
        bool IsRunning() const { return IsTaskRunning(m_Task); }

        // The running list stops before its next instruction.
        void Abort()
        {
            m_Task.reset();
            m_IsCancelled = true;
        }

        // Forgets the task but never lowers a raised flag: a list that an abort has just stopped must
        // not resume beside the fresh record its node makes at its next start.
        void Restart() override { m_Task.reset(); }

        // A record for a new start: the stored one, renewed, when no list holds it any more (see
        // ReuseUnshared), else a new one.
        template <class T>
        static std::shared_ptr<T> ForNewStart(std::shared_ptr<T> stored)
        {
            std::shared_ptr<T> record = ReuseUnshared(std::move(stored));
            record->Renew();
            return record;
        }

        // The record as ForNewStart leaves it, for a record nothing else holds.
        void Renew() noexcept
        {
            m_Task.reset();
            m_IsCancelled = false;
        }

    private:
        std::optional<Engine::Task> m_Task;
        bool m_IsCancelled = false;
    };

    // The task record of the tree, state-machine and action-plan nodes.
    class TValueTask : public TTaskRecord<IValue>
    {
    };
}
