#pragma once

#include "Engine/Tasks/Recycler.h"
#include "Engine/Time/Time.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine
{
    enum class TaskStatus : int32_t
    {
        Created = 0,
        WaitingForActivation = 1,
        WaitingToRun = 2,
        Running = 3,
        WaitingForChildrenToComplete = 4,
        RanToCompletion = 5,
        Canceled = 6,
        Faulted = 7,
    };

    // Thrown into an awaiter whose awaited task was cancelled.
    class TaskCanceled : public std::runtime_error
    {
    public:
        TaskCanceled() : std::runtime_error("The task was cancelled") {}
    };

    class Task;

    namespace Detail
    {
        struct TaskPromise;

        // The shared state behind every handle to one task.
        struct TaskState
        {
            TaskStatus Status = TaskStatus::Created;
            std::exception_ptr Exception;
            // The coroutine that completes this state, while it lives.
            std::coroutine_handle<> Frame;
            // Set when a cancel arrives while the coroutine is executing; it ends at its next suspension.
            bool CancelRequested = false;
            // Short lists in recycled memory, like the state itself: most tasks have one awaiter.
            std::vector<std::coroutine_handle<>, RecyclingAllocator<std::coroutine_handle<>>> Continuations;
            std::vector<std::function<void()>, RecyclingAllocator<std::function<void()>>> Callbacks;

            bool IsDone() const
            {
                return Status == TaskStatus::RanToCompletion || Status == TaskStatus::Canceled ||
                       Status == TaskStatus::Faulted;
            }

            // Sets the final status and resumes whoever waits, in the order they began waiting.
            void Complete(TaskStatus status, std::exception_ptr exception = nullptr);
            void RemoveContinuation(std::coroutine_handle<> handle);
        };

        // A fresh state from recycled memory.
        inline std::shared_ptr<TaskState> MakeState()
        {
            return std::allocate_shared<TaskState>(RecyclingAllocator<TaskState>());
        }

        // Intrusive list of live coroutine frames, so a scene tear-down can free the ones still suspended.
        struct FrameLink
        {
            FrameLink* Previous = nullptr;
            FrameLink* Next = nullptr;
        };

        // Ends a coroutine that was asked to cancel while it executed; answers whether it did.
        bool CancelIfRequested(std::coroutine_handle<TaskPromise> handle);
        void MarkSuspended(std::coroutine_handle<TaskPromise> handle);
        void MarkResumed(std::coroutine_handle<TaskPromise> handle);
    }

    // A cheap handle to an asynchronous operation. Coroutines returning Task start at once and run
    // synchronously until their first real suspension; dropping every handle never stops the work.
    class Task
    {
    public:
        using promise_type = Detail::TaskPromise;

        // An empty handle reads as a task that ran to completion.
        Task() = default;
        explicit Task(std::shared_ptr<Detail::TaskState> state) : m_State(std::move(state)) {}

        TaskStatus Status() const { return m_State ? m_State->Status : TaskStatus::RanToCompletion; }
        bool IsCompleted() const { return !m_State || m_State->IsDone(); }
        bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
        bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
        bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
        std::exception_ptr Exception() const { return m_State ? m_State->Exception : nullptr; }

        // The shared task that is already complete, for operations that act at once.
        static Task Completed();
        static Task FromException(std::exception_ptr exception);
        static Task FromCanceled();

        // Ends the work for good. A suspended coroutine is freed now; one that is executing ends at
        // its next suspension. Whoever awaits it gets TaskCanceled.
        void Cancel() const;

        // Runs the callback when the task ends (at once if it has ended).
        void ContinueWith(std::function<void()> callback) const;

        const std::shared_ptr<Detail::TaskState>& State() const { return m_State; }
        friend bool operator==(const Task& a, const Task& b) { return a.m_State == b.m_State; }

        struct Awaiter
        {
            std::shared_ptr<Detail::TaskState> Awaited;
            std::coroutine_handle<Detail::TaskPromise> Waiting;
            bool Registered = false;

            Awaiter(std::shared_ptr<Detail::TaskState> awaited) : Awaited(std::move(awaited)) {}
            Awaiter(const Awaiter&) = delete;
            Awaiter& operator=(const Awaiter&) = delete;
            ~Awaiter();

            bool await_ready() const noexcept { return !Awaited || Awaited->IsDone(); }
            void await_suspend(std::coroutine_handle<Detail::TaskPromise> handle);
            void await_resume();
        };

        Awaiter operator co_await() const { return Awaiter(m_State); }

    private:
        std::shared_ptr<Detail::TaskState> m_State;
    };

    namespace Detail
    {
        struct TaskPromise : FrameLink
        {
            std::shared_ptr<TaskState> State = MakeState();
            std::exception_ptr Fault;

            TaskPromise();
            ~TaskPromise();

            // Frames come from recycled memory: starting a task that ends at once costs no allocation.
            static void* operator new(std::size_t size) { return Recycler::Allocate(size); }
            static void operator delete(void* frame, std::size_t size) noexcept { Recycler::Free(frame, size); }

            Task get_return_object();
            std::suspend_never initial_suspend() noexcept { return {}; }

            struct FinalAwaiter
            {
                bool await_ready() const noexcept { return false; }
                void await_suspend(std::coroutine_handle<TaskPromise> handle) noexcept;
                void await_resume() const noexcept {}
            };
            FinalAwaiter final_suspend() noexcept { return {}; }

            void return_void() noexcept {}
            void unhandled_exception() noexcept { Fault = std::current_exception(); }
        };
    }

    // Completes a task by hand, for operations that are not coroutines.
    class TaskCompletionSource
    {
    public:
        TaskCompletionSource();
        Task GetTask() const { return Task(m_State); }
        // Each answers false when the task had already ended.
        bool TrySetResult();
        bool TrySetException(std::exception_ptr exception);
        bool TrySetCanceled();

    private:
        std::shared_ptr<Detail::TaskState> m_State;
    };
}
