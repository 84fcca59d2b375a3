#pragma once

#include "Melee/Runtime/Classes/Utilities/AttackDuration.h"
#include "Melee/Runtime/Classes/Utilities/AttackRatio.h"
#include "Melee/Runtime/Classes/Utilities/AttackSpeed.h"

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Common/Args.h"
#include "Framework/Common/ICancellable.h"
#include "Framework/Sequences/Sequence.h"

#include "Engine/Tasks/Task.h"
#include "Engine/Time/Time.h"

#include <cstddef>
#include <memory>

namespace Veltrane::Runtime::Melee
{
    class ClipMeleePhases;

    // A skill's timeline over its animation: six tracks whose clips are ratios of the animation
    // (phases, cancel window, root-motion moments, motion-warping window, instructions). Because each
    // phase may run at its own speed, it also maps an undilated ratio of the animation to the ratio
    // of the attack's real time at which it is reached (GetDilated).
    //
    // The asset's own sequence only answers queries; runs play pooled copies (RunMeleeSequence),
    // whose run fields Run sets.
    class MeleeSequence : public Common::Sequence
    {
    public:
        static constexpr size_t TRACK_PHASES = 0;
        static constexpr size_t TRACK_CANCEL = 1;
        static constexpr size_t TRACK_ROOT_MOTION_POSITION = 2;
        static constexpr size_t TRACK_ROOT_MOTION_ROTATION = 3;
        static constexpr size_t TRACK_MOTION_WARPING = 4;
        static constexpr size_t TRACK_INSTRUCTIONS = 5;

        MeleeSequence();

        // Stores the run fields, then plays the sequence and completes when that run completes (a
        // stop by the cancellation flag included); faults with its error.
        Engine::Task Run(Engine::TimeMode mode, AttackSpeed speed, AttackDuration duration,
                         std::shared_ptr<Characters::AnimationClip> animation,
                         std::shared_ptr<Common::ICancellable> cancellable, Common::Args args);
        // Ends a running copy at its next check.
        void Cancel(const Common::Args& args);

        // Start, length and remainder of the phases clip; (1, 0, 0) without a usable one.
        AttackRatio GetPhasesRatios() const;
        // The shares of the attack's time the phases take at these speeds; a phase whose speed is not
        // above 0 (NaN included) gets none. (1, 0, 0) without a phases clip, (0, 0, 0) when no phase
        // has a share.
        AttackRatio GetPhasesDilatedRatios(const AttackSpeed& speed) const;
        // The piecewise linear map from the animation's ratio to the attack's ratio.
        float GetDilated(float t, const AttackSpeed& speed) const;
        // The same with the speeds of the current run.
        float GetDilated(float t) const override { return GetDilated(t, m_Speed); }

        // The first clip of the phases track when it is a ClipMeleePhases, else null.
        const ClipMeleePhases* PhasesClip() const;

        std::shared_ptr<Common::ICancellable> CancellationToken() const override { return m_Cancellable; }
        // The run's total duration; 0 without an animation clip.
        float Duration() const override;
        Engine::TimeMode TimeMode() const override { return m_TimeMode; }

        const AttackSpeed& Speed() const { return m_Speed; }
        const AttackDuration& PhaseDurations() const { return m_Duration; }
        const std::shared_ptr<Characters::AnimationClip>& Animation() const { return m_Animation; }

    private:
        Engine::TimeMode m_TimeMode = Engine::TimeMode::GameTime;
        AttackSpeed m_Speed{1.0f, 1.0f, 1.0f};
        AttackDuration m_Duration{};
        std::shared_ptr<Common::ICancellable> m_Cancellable;
        std::shared_ptr<Characters::AnimationClip> m_Animation;
    };
}
