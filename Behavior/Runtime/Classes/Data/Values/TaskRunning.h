#pragma once

#include "Engine/Tasks/Task.h"

#include <optional>

namespace Veltrane::Runtime::Behavior
{
    // Throws the argument-out-of-range error for a task status no case names.
    [[noreturn]] void ThrowUnknownTaskStatus(Engine::TaskStatus status);

    // Whether the task of a runtime value still runs: false without a task; true while it is created,
    // waiting or running; false once it has run to completion, was cancelled or faulted. A status no
    // case names is an argument-out-of-range error. Inline: nodes poll their tasks on every tick.
    inline bool IsTaskRunning(const std::optional<Engine::Task>& task)
    {
        if (!task) return false;
        const Engine::TaskStatus status = task->Status();
        switch (status)
        {
            case Engine::TaskStatus::Created:
            case Engine::TaskStatus::WaitingForActivation:
            case Engine::TaskStatus::WaitingToRun:
            case Engine::TaskStatus::Running:
            case Engine::TaskStatus::WaitingForChildrenToComplete: return true;
            case Engine::TaskStatus::RanToCompletion:
            case Engine::TaskStatus::Canceled:
            case Engine::TaskStatus::Faulted: return false;
        }
        ThrowUnknownTaskStatus(status);
    }
}
