/*
 * Schedules a character's gestures against its clock: each cross-fade becomes an entry that waits
 * out its delay, plays for its duration and completes a task. Cross-fades and stops draw numbers
 * from one counter, so a stop or a replacing gesture ends only those called before it. Methods
 * that end gestures mark the entries and collect their task sources in a borrowed list, then
 * remove the entries, and complete the tasks as the very last step. That order matters because
 * completion runs awaiting code at once, and it may call back in here. Update handles whatever
 * falls due later.
 */
#include "Framework/Characters/AnimationGestures.h"

#include "Framework/Characters/Character.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltrane::Runtime::Characters
{
    float AnimationGestures::Now() const { return m_Character->Time(); }

    void AnimationGestures::Finish(std::vector<Engine::TaskCompletionSource>& finished)
    {
        // Completing resumes awaiters inline; they may cross-fade again (with a list of their own),
        // so this runs last.
        for (Engine::TaskCompletionSource& source : finished) source.TrySetResult();
    }

    Engine::Task AnimationGestures::CrossFade(std::shared_ptr<AnimationClip> clip, std::shared_ptr<AvatarMask> mask,
                                              BlendMode blend, GestureSettings settings, bool stopPreviousGestures)
    {
        m_Character->RecordFormat(
            "Gesture", "CrossFade {} mask {} {} delay {} duration {} speed {} rootMotion {} in {} out {} stopPrevious {}",
            DisplayName(clip.get()), DisplayName(mask.get()), Engine::EnumToString(blend), settings.Delay,
            settings.Duration, settings.Speed, settings.RootMotion, settings.TransitionIn, settings.TransitionOut,
            stopPreviousGestures);
        Entry entry;
        entry.State.Clip = std::move(clip);
        entry.State.Mask = std::move(mask);
        entry.State.Blend = blend;
        entry.State.Settings = settings;
        // Call order, not start time, decides what a later stop or replacement may end.
        entry.Sequence = ++m_NextSequence;
        entry.StartTime = Now() + settings.Delay;
        entry.StopPrevious = stopPreviousGestures;
        // Taken before the entry is moved into the list, as its source goes with it.
        Engine::Task task = entry.Source.GetTask();
        m_Gestures.push_back(std::move(entry));

        auto lease = m_Finished.Take();
        std::vector<Engine::TaskCompletionSource>& finished = *lease;
        // Without a delay the gesture starts within this call instead of waiting for the next
        // update. Start adds no entries, so the reference to the last one holds.
        if (settings.Delay <= 0.0f) Start(m_Gestures.back(), Now(), finished);
        // Ended entries have to be gone before tasks complete, so that resumed code finds only
        // live gestures.
        RemoveEnded();
        Finish(finished);
        return task;
    }

    void AnimationGestures::Start(Entry& entry, float now, std::vector<Engine::TaskCompletionSource>& finished)
    {
        // Ends earlier calls, including those still waiting for their delay. Number 3 ends 1 and 2
        // but spares itself and a later 4.
        if (entry.StopPrevious) End(true, nullptr, entry.Sequence, "replaced", finished);
        entry.State.Started = true;
        // The clock begins at the due time, not at this frame. A gesture due at 2.0 and started at
        // 2.1 with speed 1 has already played 0.1, so frame length doesn't shift its end.
        entry.Clock = entry.StartTime;
        m_Character->RecordFormat("Gesture", "Gesture {} started", DisplayName(entry.State.Clip.get()));
        Advance(entry, now);
        // A zero duration, or a frame that skips past the whole gesture, ends it right here. Its
        // task still completes.
        if (entry.State.Time >= entry.State.Settings.Duration)
        {
            entry.Ended = true;
            finished.push_back(entry.Source);
            m_Character->RecordFormat("Gesture", "Gesture {} ended", DisplayName(entry.State.Clip.get()));
        }
    }

    void AnimationGestures::Advance(Entry& entry, float now) const
    {
        // A time at or before the clock adds nothing, so advancing twice in one frame is harmless.
        if (!(now > entry.Clock)) return;
        // Played time is scaled by speed and is what the duration is measured against: a duration
        // of 2 at speed 2 is over after 1 second.
        entry.State.Time += (now - entry.Clock) * entry.State.Settings.Speed;
        entry.Clock = now;
    }

    void AnimationGestures::End(bool all, const AnimationClip* clip, uint64_t before, const char* how,
                                std::vector<Engine::TaskCompletionSource>& finished)
    {
        for (Entry& entry : m_Gestures)
        {
            // The number check protects gestures called after the stop, and the ended check keeps
            // a source from being collected twice.
            if (entry.Ended || entry.Sequence >= before) continue;
            if (!all && entry.State.Clip.get() != clip) continue;
            entry.Ended = true;
            // Stopped and replaced gestures complete their task just as finished ones do, so an
            // awaiter can't tell them apart by the result.
            finished.push_back(entry.Source);
            m_Character->RecordFormat("Gesture", "Gesture {} {}", DisplayName(entry.State.Clip.get()), how);
        }
    }

    void AnimationGestures::RemoveEnded()
    {
        std::erase_if(m_Gestures, [](const Entry& entry) { return entry.Ended; });
    }

    void AnimationGestures::Stop(const AnimationClip* clip, float delay, float transitionOut)
    {
        m_Character->RecordFormat("Gesture", "StopGesture {} delay {} out {}", DisplayName(clip), delay, transitionOut);
        // The number is taken now even if the stop is delayed. If this is number 5 and the same
        // clip is cross-faded as number 6 before the stop falls due, number 6 plays on.
        PendingStop stop{Now() + delay, ++m_NextSequence, false, clip};
        auto lease = m_Finished.Take();
        std::vector<Engine::TaskCompletionSource>& finished = *lease;
        if (delay > 0.0f)
            m_Stops.push_back(stop);
        else
            End(false, clip, stop.Sequence, "stopped", finished);
        RemoveEnded();
        Finish(finished);
    }

    void AnimationGestures::StopAll(float delay, float transitionOut)
    {
        m_Character->RecordFormat("Gesture", "StopAllGestures delay {} out {}", delay, transitionOut);
        // As in Stop, gestures called during the delay have higher numbers and survive it.
        PendingStop stop{Now() + delay, ++m_NextSequence, true, nullptr};
        auto lease = m_Finished.Take();
        std::vector<Engine::TaskCompletionSource>& finished = *lease;
        if (delay > 0.0f)
            m_Stops.push_back(stop);
        else
            End(true, nullptr, stop.Sequence, "stopped", finished);
        RemoveEnded();
        Finish(finished);
    }

    const Gesture* AnimationGestures::Find(const AnimationClip* clip) const
    {
        // Searches from the newest call back, so a clip played several times answers with its
        // latest gesture, even one still waiting to start.
        for (auto it = m_Gestures.rbegin(); it != m_Gestures.rend(); ++it)
            if (it->State.Clip.get() == clip) return &it->State;
        return nullptr;
    }

    float AnimationGestures::Speed(const AnimationClip* clip) const
    {
        const Gesture* gesture = Find(clip);
        return gesture ? gesture->Settings.Speed : 0.0f;
    }

    void AnimationGestures::SetSpeed(const AnimationClip* clip, float speed)
    {
        m_Character->RecordFormat("Gesture", "GestureSpeed {} {}", DisplayName(clip), speed);
        const float now = Now();
        for (Entry& entry : m_Gestures)
        {
            // Reaches each gesture of this clip, not just the newest. One that hasn't started has
            // no played time to settle and simply takes the new speed.
            if (entry.State.Clip.get() != clip) continue;
            // The time played so far stays at the old speed.
            if (entry.State.Started) Advance(entry, now);
            entry.State.Settings.Speed = speed;
        }
    }

    // A gesture still waiting for its delay counts too.
    bool AnimationGestures::IsPlaying(const AnimationClip* clip) const { return Find(clip) != nullptr; }

    void AnimationGestures::Update()
    {
        // The idle frame: nothing to start, advance or stop, so no list is taken.
        if (m_Gestures.empty() && m_Stops.empty()) return;
        const float now = Now();
        auto lease = m_Finished.Take();
        std::vector<Engine::TaskCompletionSource>& finished = *lease;
        // Due stops and due starts, earliest first; at equal times, in call order.
        for (;;)
        {
            bool found = false;
            bool isStop = false;
            size_t index = 0;
            float due = 0.0f;
            uint64_t sequence = 0;
            // Keeps the best candidate so far: the earlier due time, then the lower number. With a
            // stop due at 3.0 as number 7 and a start due at 3.0 as number 5, the start goes first
            // and the stop may then end it.
            auto consider = [&](bool stop, size_t i, float at, uint64_t order) {
                if (at > now) return;
                if (found && (at > due || (at == due && order > sequence))) return;
                found = true;
                isStop = stop;
                index = i;
                due = at;
                sequence = order;
            };
            for (size_t i = 0; i < m_Stops.size(); ++i) consider(true, i, m_Stops[i].Due, m_Stops[i].Sequence);
            for (size_t i = 0; i < m_Gestures.size(); ++i)
            {
                const Entry& entry = m_Gestures[i];
                if (!entry.Ended && !entry.State.Started) consider(false, i, entry.StartTime, entry.Sequence);
            }
            // One event is handled per pass and the search begins again, since a start may end
            // other waiting entries. The loop finishes because each pass uses up a stop or marks a
            // gesture as started.
            if (!found) break;
            if (isStop)
            {
                // Copied because the erase below removes the original.
                PendingStop stop = m_Stops[index];
                m_Stops.erase(m_Stops.begin() + static_cast<std::ptrdiff_t>(index));
                End(stop.All, stop.Clip, stop.Sequence, "stopped", finished);
            }
            else
                Start(m_Gestures[index], now, finished);
        }

        for (Entry& entry : m_Gestures)
        {
            if (entry.Ended || !entry.State.Started) continue;
            // Gestures started in the loop above are already at this time, so only those running
            // from earlier frames move on.
            Advance(entry, now);
            if (entry.State.Time < entry.State.Settings.Duration) continue;
            entry.Ended = true;
            finished.push_back(entry.Source);
            m_Character->RecordFormat("Gesture", "Gesture {} ended", DisplayName(entry.State.Clip.get()));
        }
        RemoveEnded();
        Finish(finished);
    }

    void AnimationGestures::Clear()
    {
        auto lease = m_Finished.Take();
        std::vector<Engine::TaskCompletionSource>& finished = *lease;
        // Clearing completes the tasks of all gestures, so nothing is left awaiting one. No record
        // is written for them.
        for (Entry& entry : m_Gestures) finished.push_back(entry.Source);
        m_Gestures.clear();
        m_Stops.clear();
        // Both lists are empty by now, so a gesture that resumed code starts here is kept.
        Finish(finished);
    }
}
