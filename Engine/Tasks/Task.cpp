/*
 * Runs the life of a task: its coroutine frame, its shared state and whoever waits on it. A
 * coroutine creates its state with its promise, joins the list of live frames and runs at once.
 * Awaiting an unfinished task registers the waiting handle in that task's state, and Complete
 * later resumes it. Each path that ends a coroutine outside tear-down destroys the frame first and
 * completes the state second, so waiters run after the coroutine's locals are gone.
 */
#include "Engine/Tasks/Task.h"

#include <algorithm>

namespace Engine
{
    namespace Detail
    {
        namespace
        {
            FrameLink& LiveFrames()
            {
                static FrameLink head;
                return head;
            }

            // Set while the scheduler frees every frame; a frame freed then resumes nobody.
            bool& TearingDown()
            {
                static bool flag = false;
                return flag;
            }
        }

        void TaskState::Complete(TaskStatus status, std::exception_ptr exception)
        {
            // The first outcome wins; later calls change nothing.
            if (IsDone()) return;
            // The outcome is stored before anyone resumes, since await_resume reads it to decide
            // whether to throw.
            Status = status;
            Exception = std::move(exception);
            Frame = {};
            // One at a time from the front: a resumed awaiter may free another waiting frame, which
            // then takes itself out of this list.
            while (!Continuations.empty())
            {
                std::coroutine_handle<> next = Continuations.front();
                Continuations.erase(Continuations.begin());
                next.resume();
            }
            // Callbacks run after all the awaiting coroutines. Each is moved out of the list
            // before its call.
            while (!Callbacks.empty())
            {
                std::function<void()> callback = std::move(Callbacks.front());
                Callbacks.erase(Callbacks.begin());
                callback();
            }
        }

        void TaskState::RemoveContinuation(std::coroutine_handle<> handle)
        {
            auto it = std::find(Continuations.begin(), Continuations.end(), handle);
            // The handle may already be gone, for example when tear-down cleared the list before
            // freeing the waiting frame.
            if (it != Continuations.end()) Continuations.erase(it);
        }

        bool CancelIfRequested(std::coroutine_handle<TaskPromise> handle)
        {
            // A copy of the pointer, because the promise that owns State dies with the frame.
            std::shared_ptr<TaskState> state = handle.promise().State;
            if (!state->CancelRequested) return false;
            state->Frame = {};
            handle.destroy();
            state->Complete(TaskStatus::Canceled);
            return true;
        }

        // The status tells Cancel what it may do: a frame marked Running is still executing and
        // must not be destroyed, while a suspended one can be freed at once.
        void MarkSuspended(std::coroutine_handle<TaskPromise> handle)
        {
            handle.promise().State->Status = TaskStatus::WaitingForActivation;
        }

        void MarkResumed(std::coroutine_handle<TaskPromise> handle)
        {
            handle.promise().State->Status = TaskStatus::Running;
        }

        TaskPromise::TaskPromise()
        {
            // New frames go in right behind a fixed head link, so unlinking never has to update a
            // separate first pointer.
            FrameLink& head = LiveFrames();
            Next = head.Next;
            Previous = &head;
            if (head.Next) head.Next->Previous = this;
            head.Next = this;
        }

        TaskPromise::~TaskPromise()
        {
            // Unlinking here is also what lets the loop in DestroyAllFrames come to an end.
            if (Previous) Previous->Next = Next;
            if (Next) Next->Previous = Previous;
            // Freed while suspended: by a cancel (which completes the state itself) or by tear-down.
            if (!State->IsDone() && TearingDown())
            {
                State->Status = TaskStatus::Canceled;
                State->Frame = {};
                // Dropped without being called: the waiting coroutines are themselves about to be
                // freed.
                State->Continuations.clear();
                State->Callbacks.clear();
            }
        }

        Task TaskPromise::get_return_object()
        {
            State->Frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
            State->Status = TaskStatus::Running;
            return Task(State);
        }

        // The coroutine frees its own frame here, at its final suspension. State and fault are
        // copied out first because both live in the promise, and the local pointer keeps the state
        // alive while Complete resumes others.
        void TaskPromise::FinalAwaiter::await_suspend(std::coroutine_handle<TaskPromise> handle) noexcept
        {
            std::shared_ptr<TaskState> state = handle.promise().State;
            std::exception_ptr fault = handle.promise().Fault;
            state->Frame = {};
            handle.destroy();
            if (fault)
                state->Complete(TaskStatus::Faulted, std::move(fault));
            else
                state->Complete(TaskStatus::RanToCompletion);
        }

        void DestroyAllFrames()
        {
            TearingDown() = true;
            // The head is read anew each turn, since destroying one frame may unlink others as its
            // locals are destroyed.
            while (FrameLink* link = LiveFrames().Next)
                std::coroutine_handle<TaskPromise>::from_promise(*static_cast<TaskPromise*>(link)).destroy();
            TearingDown() = false;
        }
    }

    Task Task::Completed()
    {
        // One state serves every call, so all tasks returned from here compare equal.
        static const Task completed = [] {
            auto state = Detail::MakeState();
            state->Status = TaskStatus::RanToCompletion;
            return Task(state);
        }();
        return completed;
    }

    Task Task::FromException(std::exception_ptr exception)
    {
        auto state = Detail::MakeState();
        state->Status = TaskStatus::Faulted;
        state->Exception = std::move(exception);
        return Task(state);
    }

    Task Task::FromCanceled()
    {
        auto state = Detail::MakeState();
        state->Status = TaskStatus::Canceled;
        return Task(state);
    }

    void Task::Cancel() const
    {
        if (!m_State || m_State->IsDone()) return;
        // Keeps the state alive even if destroying the frame also destroys the Task this was
        // called on.
        std::shared_ptr<Detail::TaskState> state = m_State;
        // An executing frame cannot be destroyed under itself, so the request waits for
        // CancelIfRequested at the next await that suspends. A coroutine that ends before then
        // keeps its own outcome.
        if (state->Status == TaskStatus::Running)
        {
            state->CancelRequested = true;
            return;
        }
        if (std::coroutine_handle<> frame = state->Frame)
        {
            // Cleared before the destroy, so a nested Cancel from a local's destructor finds no
            // frame to free twice. States without a coroutine skip this and just complete.
            state->Frame = {};
            frame.destroy();
        }
        state->Complete(TaskStatus::Canceled);
    }

    void Task::ContinueWith(std::function<void()> callback) const
    {
        if (!callback) return;
        if (IsCompleted())
        {
            callback();
            return;
        }
        m_State->Callbacks.push_back(std::move(callback));
    }

    Task::Awaiter::~Awaiter()
    {
        // Still registered means the waiting frame is being freed before it resumed; the handle
        // must leave the list or Complete would resume a dead coroutine.
        if (Registered) Awaited->RemoveContinuation(Waiting);
    }

    void Task::Awaiter::await_suspend(std::coroutine_handle<Detail::TaskPromise> handle)
    {
        // After a cancel this awaiter is gone with its frame, so nothing below may run.
        if (Detail::CancelIfRequested(handle)) return;
        Waiting = handle;
        Registered = true;
        Awaited->Continuations.push_back(handle);
        Detail::MarkSuspended(handle);
    }

    void Task::Awaiter::await_resume()
    {
        // Not registered when the awaited task had already ended and the coroutine never
        // suspended.
        if (Registered)
        {
            Registered = false;
            Detail::MarkResumed(Waiting);
        }
        // An empty task counts as a successful one.
        if (!Awaited) return;
        if (Awaited->Status == TaskStatus::Faulted) std::rethrow_exception(Awaited->Exception);
        if (Awaited->Status == TaskStatus::Canceled) throw TaskCanceled();
    }

    TaskCompletionSource::TaskCompletionSource() : m_State(Detail::MakeState())
    {
        // No coroutine stands behind this state: Frame stays empty, and one of the setters or a
        // Cancel ends it.
        m_State->Status = TaskStatus::WaitingForActivation;
    }

    bool TaskCompletionSource::TrySetResult()
    {
        if (m_State->IsDone()) return false;
        m_State->Complete(TaskStatus::RanToCompletion);
        return true;
    }

    bool TaskCompletionSource::TrySetException(std::exception_ptr exception)
    {
        if (m_State->IsDone()) return false;
        m_State->Complete(TaskStatus::Faulted, std::move(exception));
        return true;
    }

    bool TaskCompletionSource::TrySetCanceled()
    {
        if (m_State->IsDone()) return false;
        m_State->Complete(TaskStatus::Canceled);
        return true;
    }
}
