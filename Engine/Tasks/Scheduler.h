#pragma once

#include "Engine/Tasks/Task.h"
#include "Engine/Time/Time.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace Engine
{
    class Scheduler;

    namespace Detail
    {
        // A suspended coroutine waiting for the scheduler. It lives in the coroutine's frame, so a
        // frame freed while waiting takes its place in the queue away with it.
        struct ScheduledWait
        {
            std::coroutine_handle<TaskPromise> Handle;
            int32_t Slot = -1;
            // What Ready threw in a pump; rethrown into the waiting coroutine, so it faults that task alone.
            std::exception_ptr Fault;

            ScheduledWait() = default;
            ScheduledWait(const ScheduledWait&) = delete;
            ScheduledWait& operator=(const ScheduledWait&) = delete;
            virtual ~ScheduledWait();
            virtual bool Ready() const = 0;

            void Suspend(std::coroutine_handle<TaskPromise> handle);
            void Resume();
        };
    }

    // Resumes waiting coroutines once per frame, after the update pass. A coroutine resumes in a pump
    // only if it began waiting before that pump began; what waits during a pump waits for the next.
    class Scheduler
    {
    public:
        static Scheduler& Instance();

        void Pump();
        size_t WaitingCount() const;

        // Frees every coroutine frame still alive without resuming anyone (scene tear-down).
        void DestroyAll();

    private:
        friend struct Detail::ScheduledWait;
        void Enqueue(Detail::ScheduledWait* wait);
        void Remove(Detail::ScheduledWait* wait);

        std::vector<Detail::ScheduledWait*> m_Waits;
        bool m_HasGaps = false;
        bool m_Pumping = false;
    };

    struct YieldAwaiter : Detail::ScheduledWait
    {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<Detail::TaskPromise> handle) { Suspend(handle); }
        void await_resume() { Resume(); }
        bool Ready() const override { return true; }
    };

    struct SecondsAwaiter : Detail::ScheduledWait
    {
        float Seconds;
        TimeMode Mode;
        float Start;

        SecondsAwaiter(float seconds, TimeMode mode) : Seconds(seconds), Mode(mode), Start(Time::Current(mode)) {}
        bool await_ready() const noexcept { return !(Seconds > 0.0f); }
        void await_suspend(std::coroutine_handle<Detail::TaskPromise> handle) { Suspend(handle); }
        void await_resume() { Resume(); }
        bool Ready() const override { return Time::Current(Mode) >= Start + Seconds; }
    };

    struct UntilAwaiter : Detail::ScheduledWait
    {
        std::function<bool()> Predicate;

        explicit UntilAwaiter(std::function<bool()> predicate) : Predicate(std::move(predicate)) {}
        bool await_ready() const { return !Predicate || Predicate(); }
        void await_suspend(std::coroutine_handle<Detail::TaskPromise> handle) { Suspend(handle); }
        void await_resume() { Resume(); }
        bool Ready() const override { return Predicate(); }
    };

    // Resume at the next scheduler pump.
    inline YieldAwaiter Yield() { return {}; }
    // Resume at the first pump at which the clock has advanced by the given seconds; none or fewer
    // than none do not suspend.
    inline SecondsAwaiter WaitSeconds(float seconds, TimeMode mode = TimeMode::GameTime) { return {seconds, mode}; }
    // Resume at the first pump at which the predicate holds; a predicate that holds does not suspend.
    // A predicate that throws in a pump faults the waiting task with its exception; the pump goes on.
    inline UntilAwaiter WaitUntil(std::function<bool()> predicate) { return UntilAwaiter(std::move(predicate)); }
}
