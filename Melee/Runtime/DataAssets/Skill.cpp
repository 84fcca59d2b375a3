/*
 * Plays one attack and answers timing questions about it. Run starts the gesture and the melee
 * sequence together, and Stop ends the gesture and marks the shared cancel token. Between them,
 * the query methods compare a moment of the attack with clips of the sequence, after stretching
 * the clip times by the same phase speeds that Run received; callers should therefore pass one
 * AttackSpeed throughout an attack. The On methods give the sounds, effects and reactions for what
 * a strike meets.
 */
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Melee/Runtime/Classes/Sequence/MeleeTracks.h"
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"

#include "Framework/Characters/Character.h"
#include "Framework/Services/PoolManager.h"
#include "Framework/Services/TimeManager.h"

#include "Engine/Core/Text.h"
#include "Engine/Serialization/Archive.h"

#include <type_traits>
#include <utility>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // The first clip of the sequence's track of kind TTrack, or null for a missing or empty track.
        template <class TTrack>
        const auto* FirstClip(const RunMeleeSequence& run)
        {
            // The decltype below is not evaluated, so a null track is not dereferenced there; the
            // test for null comes with the clip count.
            const TTrack* track = run.GetTrack<TTrack>();
            using TClip = std::remove_cvref_t<decltype(*track->GetClip(0))>;
            const TClip* clip = track && track->ClipCount() > 0 ? track->GetClip(0) : nullptr;
            return clip;
        }

        // A phase lasts its share of the clip over its speed; a speed that is not above 0 (NaN
        // included) gives the phase no time, as it gives it no share of the attack.
        float PhaseSeconds(float length, float ratio, float speed) { return speed > 0.0f ? length * ratio / speed : 0.0f; }
    }

    Skill::Skill()
        : m_Title(Common::GetStringString::Create()),
          m_Description(Common::GetStringTextArea::Create()),
          m_Icon(Common::GetSpriteNone::Create()),
          m_Color(Common::GetColorValue::Create()),
          m_SpeedAnticipation(1.0),
          m_SpeedStrike(1.0),
          m_SpeedRecovery(1.0),
          m_PoiseArmor(1.0),
          m_PoiseDamage(1.0),
          m_Power(1.0)
    {
    }

    float Skill::GetPoiseArmor(const Common::Args& args) const { return static_cast<float>(m_PoiseArmor.Get(args)); }
    float Skill::GetPoiseDamage(const Common::Args& args) const { return static_cast<float>(m_PoiseDamage.Get(args)); }
    float Skill::GetPower(const Common::Args& args) const { return static_cast<float>(m_Power.Get(args)); }

    // Resolves the three properties with the given args. The result is passed back into the timing
    // methods, which do not read the properties themselves.
    AttackSpeed Skill::GetSpeed(const Common::Args& args) const
    {
        const float anticipation = static_cast<float>(m_SpeedAnticipation.Get(args));
        const float strike = static_cast<float>(m_SpeedStrike.Get(args));
        const float recovery = static_cast<float>(m_SpeedRecovery.Get(args));
        return {anticipation, strike, recovery};
    }

    // Replaces the three properties with constants, dropping whatever they resolved before.
    void Skill::SetSpeeds(double anticipation, double strike, double recovery)
    {
        m_SpeedAnticipation = Common::PropertyGetDecimal(anticipation);
        m_SpeedStrike = Common::PropertyGetDecimal(strike);
        m_SpeedRecovery = Common::PropertyGetDecimal(recovery);
    }

    AttackDuration Skill::GetDuration(const AttackSpeed& speeds, const Common::Args&) const
    {
        // A skill without an animation has length 0, and so no time in any phase.
        const float length = m_Animation ? m_Animation->Length() : 0.0f;
        const ClipMeleePhases* phases = FirstClip<TrackMeleePhases>(m_MeleeSequence);
        // Without a phases clip the whole length counts as anticipation, and the speeds are not
        // applied.
        if (!phases) return {length, 0.0f, 0.0f};
        // The clip's times are shares of the animation. For 2 s, shares of 0.25, 0.25 and 0.5 and
        // speeds 1, 2 and 1, the phases last 0.5, 0.25 and 1 s.
        return {PhaseSeconds(length, phases->Time(), speeds.Anticipation()),
                PhaseSeconds(length, phases->Duration(), speeds.Strike()),
                PhaseSeconds(length, phases->DurationToEnd(), speeds.Recovery())};
    }

    AttackRatio Skill::GetPhasesDilatedRatios(const AttackSpeed& speeds) const
    {
        return m_MeleeSequence.GetPhasesDilatedRatios(speeds);
    }

    bool Skill::CanCancel(float t, const AttackSpeed& speeds) const
    {
        const ClipMeleeCancel* clip = FirstClip<TrackMeleeCancel>(m_MeleeSequence);
        // The clip marks where cancelling is forbidden, so without one it is allowed throughout.
        if (!clip) return true;
        const float s = m_MeleeSequence.GetDilated(clip->Time(), speeds);
        // The end is dilated as a point of its own, not as start plus length, since the speeds can
        // differ between the phases a clip spans.
        const float e = m_MeleeSequence.GetDilated(clip->Time() + clip->Duration(), speeds);
        // Both edges belong to the forbidden window: with 0.3 to 0.6, cancelling is refused at 0.3
        // and at 0.6 and allowed at 0.61.
        return t < s || t > e;
    }

    bool Skill::CanUseRootMotionPosition(float t, const AttackSpeed& speeds) const
    {
        const ClipMeleeRootMotionPosition* clip = FirstClip<TrackMeleeRootMotionPosition>(m_MeleeSequence);
        if (!clip) return true;
        // Only the clip's start counts, not its duration: false up to and including the start,
        // true from then on.
        return m_MeleeSequence.GetDilated(clip->Time(), speeds) < t;
    }

    // Works as the position test does, but on its own track, so turning and moving can switch at
    // different moments.
    bool Skill::CanUseRootMotionRotation(float t, const AttackSpeed& speeds) const
    {
        const ClipMeleeRootMotionRotation* clip = FirstClip<TrackMeleeRootMotionRotation>(m_MeleeSequence);
        if (!clip) return true;
        return m_MeleeSequence.GetDilated(clip->Time(), speeds) < t;
    }

    // Answers how far the carry has come, from 0 to 1, or -1 when no warping applies: no clip,
    // conditions not met, or a moment outside the window.
    float Skill::MotionWarpingRatio(float t, const AttackSpeed& speeds, const Common::Args& args) const
    {
        const ClipMeleeMotionWarping* clip = GetMotionWarp();
        if (!clip) return -1.0f;
        if (!clip->CheckConditions(args)) return -1.0f;
        const float s = m_MeleeSequence.GetDilated(clip->Time(), speeds);
        const float e = m_MeleeSequence.GetDilated(clip->Time() + clip->Duration(), speeds);
        if (t < s || t > e) return -1.0f;
        // A window of no length is passed in one instant: the carry is complete there.
        if (!(e > s)) return 1.0f;
        // For a window of 0.2 to 0.6, the moment 0.3 gives 0.25. The test above keeps the divisor
        // above 0.
        return (t - s) / (e - s);
    }

    const ClipMeleeMotionWarping* Skill::GetMotionWarp() const
    {
        return FirstClip<TrackMeleeMotionWarping>(m_MeleeSequence);
    }

    void Skill::Run(Characters::Character& character, float duration, AttackSpeed speed,
                    std::shared_ptr<CancelMeleeSequence> cancel, const Common::Args& args)
    {
        // Runs before anything plays, so that its instructions can still call the attack off.
        m_OnStart.Run(args);
        // The start list may have ended this attack (a cancel, another skill): nothing more of it plays.
        if (cancel && cancel->IsCancelled()) return;

        Characters::GestureSettings settings;
        settings.Delay = 0.0f;
        settings.Duration = duration;
        // The gesture starts at the anticipation speed; the sequence below is given all three
        // speeds along with the animation.
        settings.Speed = speed.Anticipation();
        settings.RootMotion = m_Motion != MeleeMotion::None;
        settings.TransitionIn = m_TransitionIn;
        settings.TransitionOut = m_TransitionOut;
        character.Gestures().CrossFade(m_Animation, m_Mask, Characters::BlendMode::Blend, settings, true);

        // Worked out from the speeds given to this run. The duration parameter serves the gesture
        // alone.
        const AttackDuration durations = GetDuration(speed, args);
        // The run's label is the skill's readable name, made once: the asset's name does not change
        // while it plays.
        if (!m_RunName) m_RunName = Engine::IdString(Engine::Text::Humanize(Common::AssetName(this)));
        // The token is moved here, its last use; the sequence holds the same one that Stop later
        // marks through its own pointer.
        m_MeleeSequence.Run(VisualScripting::RunnerName("", *m_RunName), character.TimeMode(), speed, durations,
                            m_Animation, std::move(cancel), args);

        m_Effects.PlaySound(m_Effects.GetSoundUse(args), args);
    }

    void Skill::Stop(Characters::Character& character, const std::shared_ptr<CancelMeleeSequence>& cancel,
                     const Common::Args& args)
    {
        // The finish list runs first, while the gesture still plays and before this call marks the
        // token.
        m_OnFinish.Run(args);
        character.Gestures().Stop(m_Animation.get(), 0.0f, m_TransitionOut);
        // A null token is accepted: the gesture is stopped all the same.
        if (cancel) cancel->SetIsCancelled(true);
    }

    void Skill::OnStrike(const Common::Args& args) const { m_Effects.PlaySound(m_Effects.GetSoundStrike(args), args); }

    void Skill::OnHit(const Common::Args& args, const Engine::Vector3& point, const Engine::Vector3& direction) const
    {
        // The pause is optional and comes first; the sound, the effect and the hit list follow
        // whether or not it is set.
        if (m_Effects.HitPause())
        {
            Common::TimeScaleRequest request;
            request.Scale = m_Effects.HitPauseTimeScale();
            request.Delay = m_Effects.HitPauseDelay();
            request.Duration = m_Effects.HitPauseDuration();
            Common::TimeManager::Instance().SetTimeScale(request, LAYER_TIME_SCALE);
        }

        m_Effects.PlaySound(m_Effects.GetSoundHit(args), args);

        // A skill without a hit effect takes nothing from the pool. Otherwise the effect appears
        // at the point of contact, turned by the blow's direction.
        if (Engine::GameObject* effect = m_Effects.GetHitEffect(args))
            Common::PoolManager::Instance().Pick(effect, point, SkillEffects::GetRotation(direction),
                                                 SkillEffects::POOL_COUNT, SkillEffects::POOL_DURATION);

        // The skill's own instructions come last, after the pause, sound and effect have been
        // requested.
        m_OnHit.Run(args);
    }

    // A block gives only a sound here; the reaction input is not used.
    void Skill::OnBlocked(const Common::Args& args, const Characters::HitReactionInput&) const
    {
        m_Effects.PlaySound(m_Effects.GetSoundBlocked(args), args);
    }

    void Skill::OnParried(const Common::Args& args, const Characters::HitReactionInput& input) const
    {
        m_Effects.PlaySound(m_Effects.GetSoundParried(args), args);

        // Self is the attacker whose blow was parried, and target is handed on to the reaction.
        // The sound above plays even when self has no character.
        auto* attacker = args.ComponentFromSelf<Characters::Character>();
        if (!attacker) return;
        // Takes the first equipped weapon that has a parried reaction, passing over empty entries
        // and weapons without one.
        for (const Characters::EquippedWeapon& entry : attacker->Combat().Weapons())
        {
            if (!entry.Asset || !entry.Asset->ParriedReaction()) continue;
            // Copied first: playing the reaction may change the equipped list under the loop.
            std::shared_ptr<Characters::TReaction> reaction = entry.Asset->ParriedReaction();
            attacker->Combat().RequestStance<MeleeStance>().PlayReaction(args.Target(), input, std::move(reaction));
            // One reaction is enough, and the loop must not go on once the equipped list may have
            // changed.
            return;
        }
    }

    // The quoted names are the keys of the stored data, so renaming a member does not call for
    // changing its key.
    void Skill::Serialize(Engine::Archive& ar)
    {
        ar("m_Title", m_Title);
        ar("m_Description", m_Description);
        ar("m_Icon", m_Icon);
        ar("m_Color", m_Color);
        ar("m_Charge", m_Charge);
        ar("m_Strike", m_Strike);
        ar("m_Trail", m_Trail);
        ar("m_Effects", m_Effects);
        ar("m_Animation", m_Animation);
        ar("m_Mask", m_Mask);
        ar("m_Motion", m_Motion);
        ar("m_SyncReaction", m_SyncReaction);
        // Read as stored; Gravity() acts on it clamped to [0, 1].
        ar("m_Gravity", m_Gravity);
        ar("m_TransitionIn", m_TransitionIn);
        ar("m_TransitionOut", m_TransitionOut);
        ar("m_MeleeSequence", m_MeleeSequence);
        ar("m_SpeedAnticipation", m_SpeedAnticipation);
        ar("m_SpeedStrike", m_SpeedStrike);
        ar("m_SpeedRecovery", m_SpeedRecovery);
        ar("m_CanBlock", m_CanBlock);
        ar("m_CanParry", m_CanParry);
        ar("m_PoiseArmor", m_PoiseArmor);
        ar("m_PoiseDamage", m_PoiseDamage);
        ar("m_Power", m_Power);
        ar("m_OnStart", m_OnStart);
        ar("m_OnFinish", m_OnFinish);
        ar("m_CanHit", m_CanHit);
        ar("m_OnHit", m_OnHit);
        // This key goes without the m_ prefix that the others carry.
        ar("EditorModelPath", m_EditorModelPath);
    }
}
