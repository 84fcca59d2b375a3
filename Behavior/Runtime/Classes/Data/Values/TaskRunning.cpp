#include "Behavior/Runtime/Classes/Data/Values/TaskRunning.h"

#include "Engine/Core/Errors.h"

#include <string>

namespace Veltrane::Runtime::Behavior
{
    bool IsTaskRunning(const std::optional<Engine::Task>& task)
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
        throw Engine::ArgumentOutOfRange("status", "unknown task status " + std::to_string(static_cast<int32_t>(status)));
    }
}
