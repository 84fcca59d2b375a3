/*
 * Puts named states on numbered layers, takes them off again, and completes a task for each set.
 * SetState and Stop follow one path: build an Operation, drop what still waits on its layer, then
 * queue it in m_Pending or hand it to Apply, which alone adds entries to m_Layers. Update later
 * feeds due operations to the same Apply and marks entries whose transition in has passed. The
 * tasks of sets are not completed midway: their sources gather in a leased list, and Finish goes
 * through it once m_Pending and m_Layers are settled.
 */
#include "Framework/Characters/AnimationStates.h"

#include "Framework/Characters/Character.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltrane::Runtime::Characters
{
    float AnimationStates::Now() const { return m_Character->Time(); }

    // A source can be listed again after it has completed, for instance when a state already
    // marked Done is replaced, so this relies on the Try form accepting a finished source.
    void AnimationStates::Finish(std::vector<Engine::TaskCompletionSource>& finished)
    {
        // Completing resumes awaiters inline; they may call back into the layers (with a list of
        // their own), so this runs last.
        for (Engine::TaskCompletionSource& source : finished) source.TrySetResult();
    }

    Engine::Task AnimationStates::SetState(const StateReference& state, int32_t layer, BlendMode blend,
                                           StateSettings settings)
    {
        Operation operation;
        operation.Due = Now() + settings.Delay;
        operation.Sequence = ++m_NextSequence;
        operation.Layer = layer;
        operation.State.Name = state.Name();
        operation.State.Blend = blend;
        operation.State.Settings = settings;
        // Taken now because the operation, source included, is moved away below.
        Engine::Task task = operation.Source.GetTask();
        m_Character->RecordFormat("State", "SetState {} layer {} {} delay {} speed {} weight {} in {} out {}",
                                  operation.State.Name, layer, Engine::EnumToString(blend), settings.Delay,
                                  settings.Speed, settings.Weight, settings.TransitionIn, settings.TransitionOut);

        auto lease = m_Finished.Take();
        std::vector<Engine::TaskCompletionSource>& finished = *lease;
        // Runs before the new operation is queued, which would otherwise be discarded with the
        // rest. It also means that at most one operation waits per layer.
        Discard(layer, finished);
        // A zero or negative delay acts at once. With no transition in either, Apply lists the
        // source immediately and the returned task is already complete.
        if (settings.Delay > 0.0f)
            m_Pending.push_back(std::move(operation));
        else
            Apply(std::move(operation), finished);
        Finish(finished);
        return task;
    }

    // With a delay the state stays on its layer until the stop is due: called at 10.0 with a delay
    // of 0.5, it takes effect in the first update at 10.5 or later.
    void AnimationStates::Stop(int32_t layer, float delay, float transitionOut)
    {
        Operation operation;
        operation.Due = Now() + delay;
        operation.Sequence = ++m_NextSequence;
        operation.Layer = layer;
        operation.IsStop = true;
        operation.TransitionOut = transitionOut;
        // A stop's own task is never handed out.
        operation.Source.TrySetResult();
        m_Character->RecordFormat("State", "StopState layer {} delay {} out {}", layer, delay, transitionOut);

        auto lease = m_Finished.Take();
        std::vector<Engine::TaskCompletionSource>& finished = *lease;
        Discard(layer, finished);
        if (delay > 0.0f)
            m_Pending.push_back(std::move(operation));
        else
            Apply(std::move(operation), finished);
        Finish(finished);
    }

    void AnimationStates::Discard(int32_t layer, std::vector<Engine::TaskCompletionSource>& finished)
    {
        // Gathers this layer's operations at the back, keeping the others in order. Their sources
        // must be listed before the erase destroys them.
        auto waiting = std::stable_partition(m_Pending.begin(), m_Pending.end(),
                                             [layer](const Operation& operation) { return operation.Layer != layer; });
        for (auto it = waiting; it != m_Pending.end(); ++it) finished.push_back(it->Source);
        m_Pending.erase(waiting, m_Pending.end());
    }

    void AnimationStates::Apply(Operation operation, std::vector<Engine::TaskCompletionSource>& finished)
    {
        auto current = m_Layers.find(operation.Layer);
        if (operation.IsStop)
        {
            // Stopping a free layer leaves only a record; there is no state whose task needs
            // completing.
            if (current == m_Layers.end())
            {
                m_Character->RecordFormat("State", "Layer {} already free", operation.Layer);
                return;
            }
            m_Character->RecordFormat("State", "State {} off layer {}", current->second.State.Name, operation.Layer);
            finished.push_back(current->second.Source);
            m_Layers.erase(current);
            return;
        }

        // The old entry goes before the new one is emplaced under the same key, and its task
        // completes even if its transition was still running.
        if (current != m_Layers.end())
        {
            finished.push_back(current->second.Source);
            m_Layers.erase(current);
        }
        Active active;
        active.State = std::move(operation.State);
        // Counted from the moment it takes effect, not from Due: a set due at 12.0 but reached by
        // an update at 12.1 still gets its whole transition in, from 12.1.
        active.State.StartTime = Now();
        active.Source = operation.Source;
        m_Character->RecordFormat("State", "State {} on layer {}", active.State.Name, operation.Layer);
        if (active.State.Settings.TransitionIn <= 0.0f)
        {
            active.Done = true;
            finished.push_back(active.Source);
        }
        m_Layers.emplace(operation.Layer, std::move(active));
    }

    bool AnimationStates::IsAvailable(int32_t layer) const
    {
        // A layer that holds a state is taken even when a stop already waits for it; a waiting
        // stop is ignored only on a layer that holds nothing.
        if (m_Layers.contains(layer)) return false;
        return std::none_of(m_Pending.begin(), m_Pending.end(), [layer](const Operation& operation) {
            return operation.Layer == layer && !operation.IsStop;
        });
    }

    // The pointer leads into m_Layers, so read it at once: replacing or stopping the state erases
    // the entry behind it.
    const LayerState* AnimationStates::GetState(int32_t layer) const
    {
        auto found = m_Layers.find(layer);
        return found == m_Layers.end() ? nullptr : &found->second.State;
    }

    void AnimationStates::Update()
    {
        // The idle frame: nothing due and every layer's transition done, so no list is taken.
        if (m_Pending.empty() &&
            std::all_of(m_Layers.begin(), m_Layers.end(), [](const auto& layer) { return layer.second.Done; }))
            return;
        const float now = Now();
        auto lease = m_Finished.Take();
        std::vector<Engine::TaskCompletionSource>& finished = *lease;
        for (;;)
        {
            // Picks the earliest due operation, with Sequence settling ties: of two due at 3.0
            // numbered 8 and 5, number 5 goes first. The scan restarts each round because the
            // erase below invalidates iterators.
            auto next = m_Pending.end();
            for (auto it = m_Pending.begin(); it != m_Pending.end(); ++it)
            {
                if (it->Due > now) continue;
                if (next == m_Pending.end() || it->Due < next->Due ||
                    (it->Due == next->Due && it->Sequence < next->Sequence))
                    next = it;
            }
            if (next == m_Pending.end()) break;
            Operation operation = std::move(*next);
            m_Pending.erase(next);
            Apply(std::move(operation), finished);
        }
        for (auto& [layer, active] : m_Layers)
        {
            // A state applied at 10.0 with a transition in of 0.25 is done in the first update at
            // 10.25 or later. Done keeps later updates from listing it again.
            if (active.Done || now < active.State.StartTime + active.State.Settings.TransitionIn) continue;
            active.Done = true;
            finished.push_back(active.Source);
        }
        Finish(finished);
    }

    void AnimationStates::Clear()
    {
        auto lease = m_Finished.Take();
        std::vector<Engine::TaskCompletionSource>& finished = *lease;
        for (Operation& operation : m_Pending) finished.push_back(operation.Source);
        for (auto& [layer, active] : m_Layers) finished.push_back(active.Source);
        // Both containers are emptied before Finish, so resumed awaiters find every layer free.
        m_Pending.clear();
        m_Layers.clear();
        Finish(finished);
    }
}
