#pragma once

#include "Melee/Runtime/Classes/Sequence/MeleeSequence.h"
#include "Melee/Runtime/Classes/Utilities/AttackDuration.h"
#include "Melee/Runtime/Classes/Utilities/AttackRatio.h"
#include "Melee/Runtime/Classes/Utilities/AttackSpeed.h"
#include "Melee/Runtime/Classes/Utilities/RunnerMeleeSequence.h"

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Common/Args.h"
#include "Framework/Common/ICancellable.h"
#include "Framework/Services/TRun.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Time/Time.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    // A skill's sequence and its pooled runners. m_Sequence is the template that answers every
    // query (durations, windows, ratios) and never runs; each run takes a runner from the pool of
    // Template and plays the runner's own copy.
    //
    // Stored field: m_Sequence (a default MeleeSequence).
    class RunMeleeSequence : public Common::TRun<MeleeSequence, RunnerMeleeSequence>
    {
    public:
        static constexpr int32_t PREWARM_COUNTER = 3;

        RunMeleeSequence() : m_Sequence(std::make_unique<MeleeSequence>()) {}
        RunMeleeSequence(const RunMeleeSequence&) = delete;
        RunMeleeSequence& operator=(const RunMeleeSequence&) = delete;

        MeleeSequence& Value() override { return *m_Sequence; }
        const MeleeSequence& Value() const { return *m_Sequence; }

        // The first track of the sequence that is a T, or null.
        template <class T>
        T* GetTrack() const
        {
            return m_Sequence->GetTrack<T>();
        }

        float GetDilated(float t, const AttackSpeed& speed) const { return m_Sequence->GetDilated(t, speed); }
        AttackRatio GetPhasesDilatedRatios(const AttackSpeed& speed) const { return m_Sequence->GetPhasesDilatedRatios(speed); }

        // Plays a pooled copy, labelled `name`, with the attack's clock, speeds, durations, clip and
        // flag. The runner goes back to its pool however the run ends (a stop by the flag is a normal
        // completion; a fault faults this task too). Without a runner it completes at once.
        Engine::Task Run(VisualScripting::RunnerName name, Engine::TimeMode time, AttackSpeed speed, AttackDuration duration,
                         std::shared_ptr<Characters::AnimationClip> animation,
                         std::shared_ptr<Common::ICancellable> token, Common::Args args);

        void Serialize(Engine::Archive& ar);

    private:
        std::unique_ptr<MeleeSequence> m_Sequence;
    };
}
