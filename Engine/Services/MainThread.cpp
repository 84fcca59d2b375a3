/*
 * Chains a coroutine to the end of a task and holds the continuation there until the frame count
 * has moved on.
 */
#include "Engine/Services/MainThread.h"

#include "Engine/Tasks/Scheduler.h"
#include "Engine/Time/Time.h"

namespace Engine
{
    namespace
    {
        Task RunInLaterFrame(std::function<void()> continuation)
        {
            // A task ending in frame 10 lets the continuation run from frame 11.
            const int64_t frame = Time::FrameCount();
            std::function<bool()> later = [frame] { return Time::FrameCount() > frame; };
            co_await WaitUntil(later);
            continuation();
        }
    }

    void ContinueOnMainThread(const Task& task, std::function<void()> continuation)
    {
        task.ContinueWith([continuation = std::move(continuation)] { RunInLaterFrame(continuation); });
    }
}
