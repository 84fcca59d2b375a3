#pragma once

#include "Framework/Characters/AnimationAssets.h"

#include "Engine/Core/ScratchLists.h"
#include "Engine/Tasks/Task.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Veltrane::Runtime::Characters
{
    class Character;

    struct GestureSettings
    {
        float Delay = 0.0f;
        // How long the gesture plays, in seconds of its own time (the clip's length, usually).
        float Duration = 0.0f;
        float Speed = 1.0f;
        bool RootMotion = false;
        float TransitionIn = 0.0f;
        float TransitionOut = 0.0f;
    };

    // A gesture as it plays now.
    struct Gesture
    {
        std::shared_ptr<AnimationClip> Clip;
        std::shared_ptr<AvatarMask> Mask;
        BlendMode Blend = BlendMode::Blend;
        GestureSettings Settings;
        // False while it waits for its delay.
        bool Started = false;
        // Seconds of its own time played so far: the character's clock times its speed.
        float Time = 0.0f;
    };

    // One-shot clips played over the character's states (skills, reactions).
    //
    // A gesture starts after its delay on the character's clock; from then on its time advances with
    // the character's clock times its current speed, and it ends when its time reaches its duration
    // (the transition out is the blend over its last moments, inside the duration). A duration of 0 or
    // less ends it as soon as it starts; a speed of 0 holds it until it is stopped. CrossFade answers a
    // task that completes when the gesture ends, however it ends (played out, stopped, or replaced by
    // a later cross-fade that stops previous gestures when it starts).
    //
    // Stops with a delay take effect in the character's update in the order of their due times and end
    // only the gestures cross-faded before them. Everything is recorded on the character.
    class AnimationGestures
    {
    public:
        explicit AnimationGestures(Character& character) : m_Character(&character) {}
        AnimationGestures(const AnimationGestures&) = delete;
        AnimationGestures& operator=(const AnimationGestures&) = delete;

        // A null clip plays nothing for the duration asked (a skill without animation).
        Engine::Task CrossFade(std::shared_ptr<AnimationClip> clip, std::shared_ptr<AvatarMask> mask, BlendMode blend,
                               GestureSettings settings, bool stopPreviousGestures);

        // Ends the gestures of the clip (a null clip names gestures without one).
        void Stop(const AnimationClip* clip, float delay, float transitionOut);
        void StopAll(float delay, float transitionOut);

        // The speed of the newest gesture of the clip; 0 when none plays or waits.
        float Speed(const AnimationClip* clip) const;
        // Changes the speed of every gesture of the clip from now on.
        void SetSpeed(const AnimationClip* clip, float speed);

        bool IsPlaying(const AnimationClip* clip) const;
        // The newest gesture of the clip, or null.
        const Gesture* Find(const AnimationClip* clip) const;
        size_t Count() const { return m_Gestures.size(); }

        // Called by the character's update: stops that are due, gestures whose delay has passed, then
        // every playing gesture advances and those that reached their duration end.
        void Update();
        // Ends every gesture, completing its task (the character is going away).
        void Clear();

    private:
        struct Entry
        {
            Gesture State;
            uint64_t Sequence = 0;
            float StartTime = 0.0f;
            // The character's time up to which State.Time has been advanced.
            float Clock = 0.0f;
            bool StopPrevious = false;
            // Ended entries are removed at the end of the call that ended them.
            bool Ended = false;
            Engine::TaskCompletionSource Source;
        };

        struct PendingStop
        {
            float Due = 0.0f;
            uint64_t Sequence = 0;
            bool All = false;
            const AnimationClip* Clip = nullptr;
        };

        float Now() const;
        void Start(Entry& entry, float now, std::vector<Engine::TaskCompletionSource>& finished);
        void Advance(Entry& entry, float now) const;
        // Ends the gestures that match, cross-faded before `before`.
        void End(bool all, const AnimationClip* clip, uint64_t before, const char* how,
                 std::vector<Engine::TaskCompletionSource>& finished);
        void RemoveEnded();
        static void Finish(std::vector<Engine::TaskCompletionSource>& finished);

        // The owner; the gestures live and die inside it.
        Character* m_Character;
        std::vector<Entry> m_Gestures;
        std::vector<PendingStop> m_Stops;
        uint64_t m_NextSequence = 0;
        // The sources each call completes last; calls nest when an awaiter cross-fades again.
        Engine::ScratchLists<Engine::TaskCompletionSource> m_Finished;
    };
}
