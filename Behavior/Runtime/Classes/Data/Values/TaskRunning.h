#pragma once

#include "Engine/Tasks/Task.h"

#include <optional>

namespace Veltrane::Runtime::Behavior
{
    // Whether the task of a runtime value still runs: false without a task; true while it is created,
    // waiting or running; false once it has run to completion, was cancelled or faulted. A status no
    // case names is an argument-out-of-range error.
    bool IsTaskRunning(const std::optional<Engine::Task>& task);
}
