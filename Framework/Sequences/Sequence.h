#pragma once

#include "Framework/Sequences/Clip.h"
#include "Framework/Sequences/Track.h"

#include "Framework/Common/Args.h"
#include "Framework/Common/ICancellable.h"

#include "Engine/Tasks/Task.h"
#include "Engine/Time/Time.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Common
{
    // A timeline of tracks whose clips are placed in ratios of the sequence (0 at its start, 1 at
    // its end). A run counts the sequence's duration in its time mode and maps the clock to a
    // normalised time t = (now - start) / duration, clamped to [0, 1]. Each clip lies between the
    // dilated images of its start and end, GetDilated(Time()) and GetDilated(TimeEnd()) (both
    // clamped to [0, 1]); as t crosses them the clip is started, updated and completed.
    //
    // A run reads its duration, time mode and cancellation flag once, from the hooks, when it
    // begins. It ends at once, calling no clip, when the duration is 0 or less (or not a number) or
    // the flag is already set. Otherwise it evaluates the clips at once (t = 0), then once per frame
    // at the scheduler pump: each frame it first reads the flag and, when set, ends there, as a
    // normal completion. The frame in which t reaches 1 completes every clip not yet completed and
    // ends the run. A new run of the same sequence, Cancel(), or destroying the sequence ends the
    // running one at its next check, also as a normal completion.
    //
    // Derived sequences answer the hooks from their own run fields; the plain Run overload stores
    // them in the base, whose hooks answer those.
    //
    // Stored field: m_Tracks, an array of polymorphic tracks (null entries are skipped).
    class Sequence
    {
    public:
        using Tracks = std::vector<std::unique_ptr<Track>>;

        Sequence() = default;
        explicit Sequence(Tracks tracks) : m_Tracks(std::move(tracks)) {}
        Sequence(const Sequence&) = delete;
        Sequence& operator=(const Sequence&) = delete;
        virtual ~Sequence();

        size_t TrackCount() const { return m_Tracks.size(); }
        // Null past the end or for an empty slot.
        Track* GetTrack(size_t index) const { return index < m_Tracks.size() ? m_Tracks[index].get() : nullptr; }
        // The first track that is a T, or null. Asked every frame of a run, so each kind's answer
        // is kept until the tracks change.
        template <class T>
        T* GetTrack() const
        {
            const std::type_info* kind = &typeid(T);
            for (const FoundTrack& found : m_Found)
                if (found.Kind == kind) return static_cast<T*>(found.Match);
            T* match = nullptr;
            for (const auto& track : m_Tracks)
                if ((match = dynamic_cast<T*>(track.get()))) break;
            m_Found.push_back(FoundTrack{kind, match});
            return match;
        }
        void AddTrack(std::unique_ptr<Track> track)
        {
            m_Tracks.push_back(std::move(track));
            m_Found.clear();
        }

        // Runs for `duration` seconds of `mode`, stopping early once `cancellation` reads set.
        // Only for sequences that keep the base hooks.
        Engine::Task Run(float duration, Engine::TimeMode mode, std::shared_ptr<ICancellable> cancellation, Args args);
        // Runs with what the hooks answer.
        Engine::Task Run(Args args);

        // Ends the current run at its next check; nothing when none runs.
        void Cancel();
        bool IsRunning() const { return m_State->Running; }

        // Hooks a run reads when it begins.
        virtual std::shared_ptr<ICancellable> CancellationToken() const { return m_RunCancellation; }
        virtual float Duration() const { return m_RunDuration; }
        virtual Engine::TimeMode TimeMode() const { return m_RunTimeMode; }
        // The dilated image of an undilated ratio; by default t clamped to [0, 1]. It should not
        // decrease, so that clips keep their order.
        virtual float GetDilated(float t) const;

        virtual void Serialize(Engine::Archive& ar);

    private:
        Tracks m_Tracks;
        struct FoundTrack
        {
            const std::type_info* Kind;
            Track* Match;
        };
        mutable std::vector<FoundTrack> m_Found;

        // Shared with the runs: a run checks after every wait and every clip hook that it is still
        // the current one (a newer run, Cancel and the destructor all move Current on) before it
        // touches the sequence again.
        struct RunState
        {
            bool Running = false;
            uint64_t Current = 0;
        };

        static Engine::Task Play(Sequence* self, std::shared_ptr<RunState> state, uint64_t id, float duration,
                                 Engine::TimeMode mode, std::shared_ptr<ICancellable> cancellation, Args args);
        void ResetClips();
        // Answers false when a hook started another run or cancelled this one.
        bool Evaluate(const RunState& state, uint64_t id, const SequenceRun& run);

        float m_RunDuration = 0.0f;
        Engine::TimeMode m_RunTimeMode = Engine::TimeMode::GameTime;
        std::shared_ptr<ICancellable> m_RunCancellation;
        std::shared_ptr<RunState> m_State = std::make_shared<RunState>();
    };
}
