/*
 * Assembles the six tracks of an attack, starts and stops its playback, and converts animation
 * ratios into attack-time ratios. Run stores the attack's settings in members, which the base
 * sequence reads back through the virtual hooks. The ratio methods depend only on the phases clip
 * and the speeds passed in, so they also work on a sequence that has never run.
 */
#include "Melee/Runtime/Classes/Sequence/MeleeSequence.h"

#include "Melee/Runtime/Classes/Sequence/MeleeTracks.h"

#include "Framework/Sequences/TrackInstructions.h"

#include <algorithm>
#include <utility>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // The push order must match the TRACK_ constants of the header, from phases at 0 to
        // instructions at 5.
        Common::Sequence::Tracks MakeTracks()
        {
            Common::Sequence::Tracks tracks;
            tracks.reserve(6);
            tracks.push_back(std::make_unique<TrackMeleePhases>());
            tracks.push_back(std::make_unique<TrackMeleeCancel>());
            tracks.push_back(std::make_unique<TrackMeleeRootMotionPosition>());
            tracks.push_back(std::make_unique<TrackMeleeRootMotionRotation>());
            tracks.push_back(std::make_unique<TrackMeleeMotionWarping>());
            tracks.push_back(std::make_unique<Common::TrackInstructions>());
            return tracks;
        }

        // A phase's undilated share over its speed; nothing for a speed that is not above 0 (NaN
        // compares false, so it counts as not above 0).
        float Share(float ratio, float speed) { return speed > 0.0f ? ratio / speed : 0.0f; }

        float ClampTo(float value, float hi) { return std::min(std::max(value, 0.0f), hi); }
    }

    MeleeSequence::MeleeSequence() : Sequence(MakeTracks()) {}

    Engine::Task MeleeSequence::Run(Engine::TimeMode mode, AttackSpeed speed, AttackDuration duration,
                                    std::shared_ptr<Characters::AnimationClip> animation,
                                    std::shared_ptr<Common::ICancellable> cancellable, Common::Args args)
    {
        // A second Run on the same object overwrites these fields, so one copy can serve only one
        // attack at a time.
        m_TimeMode = mode;
        m_Speed = speed;
        m_Duration = duration;
        m_Cancellable = std::move(cancellable);
        m_Animation = std::move(animation);
        // The base run owns its frame and reads the hooks when it begins, so its task is this one.
        return Sequence::Run(std::move(args));
    }

    void MeleeSequence::Cancel(const Common::Args&) { Sequence::Cancel(); }

    const ClipMeleePhases* MeleeSequence::PhasesClip() const
    {
        const TrackMeleePhases* track = GetTrack<TrackMeleePhases>();
        // The phases track lets its clip be removed, so an empty track is possible; both ratio
        // methods handle the null.
        if (!track || track->ClipCount() == 0) return nullptr;
        return track->GetClip(0);
    }

    AttackRatio MeleeSequence::GetPhasesRatios() const
    {
        const ClipMeleePhases* clip = PhasesClip();
        if (!clip) return {1.0f, 0.0f, 0.0f};
        return {clip->Time(), clip->Duration(), clip->DurationToEnd()};
    }

    AttackRatio MeleeSequence::GetPhasesDilatedRatios(const AttackSpeed& speed) const
    {
        const ClipMeleePhases* clip = PhasesClip();
        if (!clip) return {1.0f, 0.0f, 0.0f};

        // With phases 0.3, 0.3, 0.4 and speeds 1, 2, 1 the shares are 0.3, 0.15, 0.4; divided by
        // their sum 0.85 they become about 0.353, 0.176, 0.471.
        const float a = Share(clip->Time(), speed.Anticipation());
        const float b = Share(clip->Duration(), speed.Strike());
        const float c = Share(clip->DurationToEnd(), speed.Recovery());
        const float s = a + b + c;
        // Written as a negation so that a NaN sum is caught along with 0, before the divisions.
        if (!(s > 0.0f)) return {0.0f, 0.0f, 0.0f};
        return {a / s, b / s, c / s};
    }

    float MeleeSequence::GetDilated(float t, const AttackSpeed& speed) const
    {
        const AttackRatio undilated = GetPhasesRatios();
        const AttackRatio dilated = GetPhasesDilatedRatios(speed);
        const float A = undilated.Anticipation();
        const float S = undilated.Strike();
        const float R = undilated.Recovery();

        // Splits t into the part spent in each phase. With the phases above, t = 0.45 gives 0.3,
        // 0.15 and 0, so the result is 0.353 + 0.176 * 0.15 / 0.3, about 0.441.
        const float pa = ClampTo(t, A);
        const float ps = ClampTo(t - A, S);
        const float pr = ClampTo(t - (A + S), R);

        // A phase of zero length adds nothing, which also avoids dividing by it.
        float result = A > 0.0f ? dilated.Anticipation() * pa / A : 0.0f;
        result += S > 0.0f ? dilated.Strike() * ps / S : 0.0f;
        result += R > 0.0f ? dilated.Recovery() * pr / R : 0.0f;
        return result;
    }

    float MeleeSequence::Duration() const { return m_Animation ? m_Duration.Total() : 0.0f; }
}
