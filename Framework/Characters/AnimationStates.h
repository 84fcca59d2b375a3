#pragma once

#include "Framework/Characters/AnimationAssets.h"

#include "Engine/Core/FlatMap.h"
#include "Engine/Core/ScratchLists.h"
#include "Engine/Tasks/Task.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Characters
{
    class Character;

    struct StateSettings
    {
        float Delay = 0.0f;
        float Speed = 1.0f;
        float Weight = 1.0f;
        float TransitionIn = 0.0f;
        float TransitionOut = 0.0f;
    };

    // What a state layer holds once a set has taken effect.
    struct LayerState
    {
        std::string Name;
        BlendMode Blend = BlendMode::Blend;
        StateSettings Settings;
        // When it took effect, on the character's clock.
        float StartTime = 0.0f;
    };

    // The character's numbered state layers (a weapon stance on 5, a charge on 6, a guard on 7...).
    //
    // A set or a stop with a delay waits on the character's clock; one without a delay acts within the
    // call. Waiting operations take effect in the character's update in the order of their due times
    // (equal times in call order). The newest call on a layer wins: a set or stop discards the
    // operations still waiting on that layer, so a late stop can never remove a pose set after it
    // and a late set can never bring back a pose stopped after it.
    //
    // SetState answers a task that completes once the state has taken effect and its transition in
    // has passed, or earlier when it is replaced, stopped or discarded first.
    class AnimationStates
    {
    public:
        explicit AnimationStates(Character& character) : m_Character(&character) {}
        AnimationStates(const AnimationStates&) = delete;
        AnimationStates& operator=(const AnimationStates&) = delete;

        Engine::Task SetState(const StateReference& state, int32_t layer, BlendMode blend, StateSettings settings);
        void Stop(int32_t layer, float delay, float transitionOut);

        // True when nothing is set on the layer and no set waits for it.
        bool IsAvailable(int32_t layer) const;
        // Null when the layer holds nothing now.
        const LayerState* GetState(int32_t layer) const;
        size_t PendingCount() const { return m_Pending.size(); }

        // Called by the character's update.
        void Update();
        // Ends everything set and waiting, completing its tasks (the character is going away).
        void Clear();

    private:
        struct Operation
        {
            float Due = 0.0f;
            uint64_t Sequence = 0;
            int32_t Layer = 0;
            bool IsStop = false;
            LayerState State;
            float TransitionOut = 0.0f;
            Engine::TaskCompletionSource Source;
        };

        struct Active
        {
            LayerState State;
            Engine::TaskCompletionSource Source;
            bool Done = false;
        };

        float Now() const;
        void Discard(int32_t layer, std::vector<Engine::TaskCompletionSource>& finished);
        void Apply(Operation operation, std::vector<Engine::TaskCompletionSource>& finished);
        static void Finish(std::vector<Engine::TaskCompletionSource>& finished);

        // The owner; the layers live and die inside it.
        Character* m_Character;
        std::vector<Operation> m_Pending;
        Engine::FlatMap<int32_t, Active> m_Layers;
        uint64_t m_NextSequence = 0;
        // The sources each call completes last; calls nest when an awaiter sets a state again.
        Engine::ScratchLists<Engine::TaskCompletionSource> m_Finished;
    };
}
