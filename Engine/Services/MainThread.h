#pragma once

#include "Engine/Tasks/Task.h"

#include <functional>

namespace Engine
{
    // Runs the continuation on the main loop once the task has ended: at the first scheduler pump
    // after the end, never inside the call that ends it, as work finished on another thread would
    // be brought back. The continuation runs whatever way the task ended.
    void ContinueOnMainThread(const Task& task, std::function<void()> continuation);
}
