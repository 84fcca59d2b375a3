/*
 * Holds the code behind four independent parts of a skill: its charge, strike, trail and effects.
 * Much of it hands stored fields to an archive under fixed names. The rest answers questions for
 * the attack: which strikers take part, how an effect is turned and on which clock a sound runs.
 * None of the parts calls another, and the const methods change nothing.
 */
#include "Melee/Runtime/Classes/Skill/SkillCharge.h"
#include "Melee/Runtime/Classes/Skill/SkillEffects.h"
#include "Melee/Runtime/Classes/Skill/SkillStrike.h"
#include "Melee/Runtime/Classes/Skill/SkillTrail.h"

#include "Framework/Characters/Character.h"
#include "Framework/Services/AudioManager.h"

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Archive.h"

#include <algorithm>

namespace Veltrane::Runtime::Melee
{
    void SkillCharge::Serialize(Engine::Archive& ar)
    {
        ar("m_State", m_State);
        ar("m_Layer", m_Layer);
    }

    bool SkillStrike::UseStriker(const Engine::IdString& strikerId) const
    {
        switch (m_UseStrikers)
        {
            case MeleeStrikers::All: return true;
            case MeleeStrikers::None: return false;
            // Compared by hash: with the default m_Id, a striker takes part when its own id hashes
            // like "striker-id".
            case MeleeStrikers::ById: return strikerId.Hash() == m_Id.Hash();
        }
        throw Engine::ArgumentOutOfRange("m_UseStrikers");
    }

    void SkillStrike::Serialize(Engine::Archive& ar)
    {
        ar("m_Direction", m_Direction);
        ar("m_Predictions", m_Predictions);
        ar("m_UseStrikers", m_UseStrikers);
        ar("m_Id", m_Id);
    }

    void SkillTrail::Serialize(Engine::Archive& ar)
    {
        ar("m_IsActive", m_IsActive);
        ar("m_Length", m_Length);
        ar("m_Quads", m_Quads);
        ar("m_Material", m_Material);
    }

    // Clamped on reading rather than on setting or loading, so the field itself may stay negative:
    // a stored -0.2 reads as 0, a stored 0.05 as 0.05.
    float SkillEffects::HitPauseTimeScale() const { return std::max(m_HitPauseTimeScale, 0.0f); }
    float SkillEffects::HitPauseDelay() const { return std::max(m_HitPauseDelay, 0.0f); }
    float SkillEffects::HitPauseDuration() const { return std::max(m_HitPauseDuration, 0.0f); }

    Engine::Quaternion SkillEffects::GetRotation(const Engine::Vector3& direction)
    {
        // The negated comparison also catches a length that is not a number, which a plain "equals
        // 0" would let through to Normalize.
        if (!(Engine::Math::Magnitude(direction) > 0.0f)) return Engine::Math::Identity();
        const Engine::Vector3 n = Engine::Math::Normalize(direction);
        // World up cannot be the up axis of a rotation that looks along it, either way.
        const bool vertical = Engine::Math::Equals(n, Engine::Math::Up()) || Engine::Math::Equals(n, Engine::Math::Down());
        const Engine::Vector3 up = vertical ? Engine::Math::Right() : Engine::Math::Up();
        // A blow along (0, 0, 1) gives an effect that faces (0, 0, -1) with world up above it.
        return Engine::Math::LookRotation(-direction, up);
    }

    void SkillEffects::PlaySound(const std::shared_ptr<Common::AudioClip>& clip, const Common::Args& args) const
    {
        // A sound property may yield no clip, and the skill is then silent.
        if (!clip) return;
        Engine::TimeMode mode = Engine::TimeMode::UnscaledTime;
        if (!UseUnscaledTime())
        {
            const auto* character = args.ComponentFromSelf<Characters::Character>();
            mode = character ? character->TimeMode() : Engine::TimeMode::GameTime;
        }
        Common::AudioConfigSoundEffect config;
        config.Volume = 1.0f;
        config.Pitch = PITCH;
        config.Transition = 0.0f;
        config.TimeMode = mode;
        config.SpatialBlend = 1.0f;
        config.Target = args.SelfRef();
        // The manager gets a raw pointer; the caller's shared pointer has to keep the clip alive
        // during the call.
        Common::AudioManager::Instance().PlaySoundEffect(clip.get(), config, args);
    }

    void SkillEffects::Serialize(Engine::Archive& ar)
    {
        ar("m_SoundUse", m_SoundUse);
        ar("m_SoundStrike", m_SoundStrike);
        ar("m_SoundHit", m_SoundHit);
        ar("m_SoundBlocked", m_SoundBlocked);
        ar("m_SoundParried", m_SoundParried);
        ar("m_HitEffect", m_HitEffect);
        ar("m_HitPause", m_HitPause);
        ar("m_HitPauseTimeScale", m_HitPauseTimeScale);
        ar("m_HitPauseDelay", m_HitPauseDelay);
        ar("m_HitPauseDuration", m_HitPauseDuration);
        ar("m_TimeScale", m_TimeScale);
    }
}
