#pragma once

#include "Engine/Tasks/Task.h"

#include <functional>

namespace Engine
{
    // Runs the continuation on the main loop once the task has ended: at the first scheduler pump of
    // a frame after the one it ended in, as work finished on another thread is brought back. The
    // continuation runs whatever way the task ended.
    void ContinueOnMainThread(const Task& task, std::function<void()> continuation);
}
