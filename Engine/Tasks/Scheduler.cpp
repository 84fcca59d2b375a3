/*
 * Keeps a queue of suspended coroutines and resumes those whose condition holds at each pump. An
 * awaiter enters the queue through Suspend and notes its index in Slot; Pump polls Ready, empties
 * the slot and resumes the coroutine, which passes through Resume on its way out. Slots are set to
 * null while the queue is in use and closed up at the end of a pump, so indexes stay valid
 * throughout.
 */
#include "Engine/Tasks/Scheduler.h"

#include <utility>

namespace Engine
{
    namespace Detail
    {
        void DestroyAllFrames();

        ScheduledWait::~ScheduledWait()
        {
            if (Slot >= 0) Scheduler::Instance().Remove(this);
        }

        void ScheduledWait::Suspend(std::coroutine_handle<TaskPromise> handle)
        {
            // A cancelled coroutine has been destroyed here together with this awaiter, so no
            // member may be touched afterwards.
            if (CancelIfRequested(handle)) return;
            Handle = handle;
            MarkSuspended(handle);
            Scheduler::Instance().Enqueue(this);
        }

        void ScheduledWait::Resume()
        {
            // Handle is empty when await_ready answered true and the coroutine never suspended.
            if (Handle) MarkResumed(Handle);
            if (Fault) std::rethrow_exception(std::exchange(Fault, nullptr));
        }
    }

    Scheduler& Scheduler::Instance()
    {
        static Scheduler scheduler;
        return scheduler;
    }

    void Scheduler::Enqueue(Detail::ScheduledWait* wait)
    {
        wait->Slot = static_cast<int32_t>(m_Waits.size());
        m_Waits.push_back(wait);
    }

    void Scheduler::Remove(Detail::ScheduledWait* wait)
    {
        m_Waits[static_cast<size_t>(wait->Slot)] = nullptr;
        wait->Slot = -1;
        m_HasGaps = true;
    }

    void Scheduler::Pump()
    {
        if (m_Pumping) return;
        // Restored on every path, so a fault that gets past the waits cannot stop every later pump.
        struct PumpingGuard
        {
            bool& Flag;
            explicit PumpingGuard(bool& flag) : Flag(flag) { Flag = true; }
            ~PumpingGuard() { Flag = false; }
        };
        {
            PumpingGuard guard(m_Pumping);
            // Waits added by resumed coroutines land at or past count and are left for the next
            // pump. Indexing also survives the vector growing meanwhile.
            const size_t count = m_Waits.size();
            for (size_t i = 0; i < count; ++i)
            {
                Detail::ScheduledWait* wait = m_Waits[i];
                if (!wait) continue;
                bool ready = false;
                try
                {
                    ready = wait->Ready();
                }
                catch (...)
                {
                    wait->Fault = std::current_exception();
                    ready = true;
                }
                if (!ready) continue;
                // The slot is released before resuming because the coroutine may destroy this
                // wait, whose destructor would otherwise remove it again.
                m_Waits[i] = nullptr;
                wait->Slot = -1;
                m_HasGaps = true;
                wait->Handle.resume();
            }
        }
        if (!m_HasGaps) return;
        // Keep the survivors in their order and tell each its new place.
        size_t kept = 0;
        for (size_t i = 0; i < m_Waits.size(); ++i)
        {
            if (!m_Waits[i]) continue;
            m_Waits[kept] = m_Waits[i];
            m_Waits[kept]->Slot = static_cast<int32_t>(kept);
            ++kept;
        }
        m_Waits.resize(kept);
        m_HasGaps = false;
    }

    size_t Scheduler::WaitingCount() const
    {
        size_t n = 0;
        for (const Detail::ScheduledWait* wait : m_Waits) n += wait ? 1 : 0;
        return n;
    }

    void Scheduler::DestroyAll()
    {
        // Frames go first: the destructors of their waits still write to their slots in m_Waits.
        Detail::DestroyAllFrames();
        m_Waits.clear();
        m_HasGaps = false;
    }
}
