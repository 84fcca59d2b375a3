/*
 * Plays a timeline as a coroutine that turns the clock into a time from 0 to 1 and calls the
 * clips' hooks as it passes them. Starting, cancelling and destroying all raise a counter in the
 * RunState that a sequence shares with its runs, and a run holding an older id stops. Progress is
 * kept in the clips themselves, so a sequence carries one run at a time.
 */
#include "Framework/Sequences/Sequence.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Tasks/Scheduler.h"

#include <algorithm>
#include <utility>

namespace Veltrane::Runtime::Common
{
    namespace
    {
        bool IsSet(const std::shared_ptr<ICancellable>& cancellation)
        {
            return cancellation && cancellation->IsCancelled();
        }

        float Clamp01(float value)
        {
            // NaN becomes 0, so a broken dilation cannot hold a clip back for ever.
            return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
        }
    }

    Sequence::~Sequence()
    {
        // A run still waiting ends at its next check without touching what is gone.
        ++m_State->Current;
        m_State->Running = false;
    }

    Engine::Task Sequence::Run(float duration, Engine::TimeMode mode, std::shared_ptr<ICancellable> cancellation, Args args)
    {
        m_RunDuration = duration;
        m_RunTimeMode = mode;
        m_RunCancellation = std::move(cancellation);
        return Run(std::move(args));
    }

    Engine::Task Sequence::Run(Args args)
    {
        const uint64_t id = ++m_State->Current;
        // A replaced run finds a newer id and leaves Running alone, so it is cleared here.
        // Otherwise a new run that ends at once, with a duration of 0 for instance, would leave it
        // true.
        m_State->Running = false;
        return Play(this, m_State, id, Duration(), TimeMode(), CancellationToken(), std::move(args));
    }

    void Sequence::Cancel()
    {
        ++m_State->Current;
        m_State->Running = false;
    }

    float Sequence::GetDilated(float t) const { return Clamp01(t); }

    void Sequence::Serialize(Engine::Archive& ar)
    {
        ar("m_Tracks", m_Tracks);
        // The cache holds raw pointers into m_Tracks and also remembers null answers; both may be
        // out of date once the tracks have been read.
        m_Found.clear();
    }

    void Sequence::ResetClips()
    {
        for (const auto& track : m_Tracks)
        {
            if (!track) continue;
            for (size_t i = 0; i < track->ClipCount(); ++i)
                if (Clip* clip = track->GetClip(i))
                {
                    clip->m_IsStarted = false;
                    clip->m_IsComplete = false;
                }
        }
    }

    bool Sequence::Evaluate(const RunState& state, uint64_t id, const SequenceRun& run)
    {
        const float t = run.Time;
        for (size_t trackIndex = 0; trackIndex < m_Tracks.size(); ++trackIndex)
        {
            Track* track = m_Tracks[trackIndex].get();
            if (!track) continue;
            for (size_t clipIndex = 0; clipIndex < track->ClipCount(); ++clipIndex)
            {
                Clip* clip = track->GetClip(clipIndex);
                if (!clip || clip->m_IsComplete) continue;
                const float start = Clamp01(GetDilated(clip->Time()));
                // An end that maps before its start is lifted to the start. With 0.5 and 0.3 both
                // become 0.5, and the clip starts and completes in one pass without an update.
                const float end = std::max(start, Clamp01(GetDilated(clip->TimeEnd())));
                if (!clip->m_IsStarted)
                {
                    if (t < start) continue;
                    clip->m_IsStarted = true;
                    clip->OnStart(run);
                    // The hook may have destroyed the sequence. The state is kept alive by the
                    // coroutine, so it can be read before any member or clip is touched.
                    if (state.Current != id) return false;
                }
                // With start 0.25 and end 0.75, t = 0.5 updates the clip at ratio 0.5, while t =
                // 0.8 completes it with no last update at 1.
                if (t >= end)
                {
                    // Set before the hook, because a hook that runs the sequence again may reset
                    // this flag, and a later write would mark the clip done for the new run.
                    clip->m_IsComplete = true;
                    clip->OnComplete(run);
                }
                else
                    clip->OnUpdate(run, (t - start) / (end - start));
                if (state.Current != id) return false;
            }
        }
        return true;
    }

    Engine::Task Sequence::Play(Sequence* self, std::shared_ptr<RunState> state, uint64_t id, float duration,
                                Engine::TimeMode mode, std::shared_ptr<ICancellable> cancellation, Args args)
    {
        if (!(duration > 0.0f) || IsSet(cancellation)) co_return;

        // Clears the running mark however the run ends, unless a newer run owns it by then.
        struct RunningMark
        {
            std::shared_ptr<RunState> State;
            uint64_t Id;
            ~RunningMark()
            {
                if (State->Current == Id) State->Running = false;
            }
        } mark{state, id};
        state->Running = true;
        self->ResetClips();

        const float start = Engine::Time::Current(mode);
        SequenceRun run{std::move(args), cancellation, 0.0f};
        while (true)
        {
            // In a run of 4 seconds, 2 seconds give 0.5; a late frame at 5 seconds gives 1.25,
            // clamped to 1.
            run.Time = Clamp01((Engine::Time::Current(mode) - start) / duration);
            if (!self->Evaluate(*state, id, run) || run.Time >= 1.0f) co_return;
            co_await Engine::Yield();
            if (state->Current != id || IsSet(cancellation)) co_return;
        }
    }
}
