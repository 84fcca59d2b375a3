#include "Engine/Services/MainThread.h"

#include "Engine/Tasks/Scheduler.h"

namespace Engine
{
    namespace
    {
        Task RunAtNextPump(std::function<void()> continuation)
        {
            co_await Yield();
            continuation();
        }
    }

    void ContinueOnMainThread(const Task& task, std::function<void()> continuation)
    {
        task.ContinueWith([continuation = std::move(continuation)] { RunAtNextPump(continuation); });
    }
}
