#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Common/ICancellable.h"

#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Common
{
    // What a clip hook is told about the run that reaches it.
    struct SequenceRun
    {
        Args Context{};
        // The run's cancellation flag, or none; clips that start work of their own hand it on.
        std::shared_ptr<ICancellable> Cancellation{};
        // The sequence's normalised time, 0 to 1.
        float Time = 0.0f;

        bool IsCancelled() const { return Cancellation && Cancellation->IsCancelled(); }
    };

    // A span of a timed sequence, in ratios of the sequence: it starts at m_Time and lasts
    // m_Duration (0 for a single point). After loading, the start is clamped into [0, 1] and the
    // length into [MinDuration(), max(MinDuration(), 1 - start)].
    //
    // Stored fields: m_Time, m_Duration. A derived clip calls Clip::Serialize first.
    class Clip
    {
    public:
        Clip() = default;
        explicit Clip(float time, float duration = 0.0f) : m_Time(time), m_Duration(duration) {}
        Clip(const Clip&) = default;
        Clip(Clip&&) = default;
        Clip& operator=(const Clip&) = default;
        Clip& operator=(Clip&&) = default;
        virtual ~Clip() = default;

        float Time() const { return m_Time; }
        float Duration() const { return m_Duration; }
        float TimeEnd() const { return m_Time + m_Duration; }
        // What is left of the sequence after the clip: 1 - end.
        float DurationToEnd() const { return 1.0f - TimeEnd(); }

        // The shortest length the clip keeps after loading.
        virtual float MinDuration() const { return 0.0f; }

        // Brings start and length into their ranges (see the class comment).
        void Clamp();

        virtual void Serialize(Engine::Archive& ar);
        void OnAfterDeserialize() { Clamp(); }

        // Run state, set by the sequence as its time crosses the clip.
        bool IsStarted() const { return m_IsStarted; }
        bool IsComplete() const { return m_IsComplete; }

    protected:
        // The run's time reached the clip's start (in the same frame as the end, for a point).
        virtual void OnStart(const SequenceRun&) {}
        // Once per evaluation between start and end, with the progress through the clip in [0, 1).
        virtual void OnUpdate(const SequenceRun&, float) {}
        // The run's time reached the clip's end, or the run reached its own end.
        virtual void OnComplete(const SequenceRun&) {}

        float m_Time = 0.0f;
        float m_Duration = 0.0f;

    private:
        friend class Sequence;

        bool m_IsStarted = false;
        bool m_IsComplete = false;
    };
}
