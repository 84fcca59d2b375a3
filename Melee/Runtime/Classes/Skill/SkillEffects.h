#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/PropertyGetAssets.h"
#include "Framework/Properties/PropertyGetGameObject.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    // A skill's sounds, hit effect and hit pause.
    //
    // Stored fields, in order: m_SoundUse, m_SoundStrike, m_SoundHit, m_SoundBlocked, m_SoundParried
    // (audio properties, none), m_HitEffect (object property of an effect template, none), m_HitPause
    // (true), m_HitPauseTimeScale (0.05), m_HitPauseDelay (0.1 s), m_HitPauseDuration (0.1 s),
    // m_TimeScale (Unscaled).
    class SkillEffects
    {
    public:
        enum class SkillTimeMode : int32_t
        {
            Unscaled = 0,
            CasterTime = 1,
        };
        friend VELTRANE_ENUM(SkillTimeMode, {{SkillTimeMode::Unscaled, "Unscaled"}, {SkillTimeMode::CasterTime, "CasterTime"}})

        // The pitch range of every melee sound.
        static constexpr Engine::Vector2 PITCH{0.9f, 1.1f};
        // Pool size and seconds out of pooled hit and shield effects.
        static constexpr int32_t POOL_COUNT = 5;
        static constexpr float POOL_DURATION = 5.0f;

        bool HitPause() const { return m_HitPause; }
        // Each clamped below at 0.
        float HitPauseTimeScale() const;
        float HitPauseDelay() const;
        float HitPauseDuration() const;
        bool UseUnscaledTime() const { return m_TimeScale == SkillTimeMode::Unscaled; }
        SkillTimeMode TimeScale() const { return m_TimeScale; }

        std::shared_ptr<Common::AudioClip> GetSoundUse(const Common::Args& args) const { return m_SoundUse.Get(args); }
        std::shared_ptr<Common::AudioClip> GetSoundStrike(const Common::Args& args) const { return m_SoundStrike.Get(args); }
        std::shared_ptr<Common::AudioClip> GetSoundHit(const Common::Args& args) const { return m_SoundHit.Get(args); }
        std::shared_ptr<Common::AudioClip> GetSoundBlocked(const Common::Args& args) const { return m_SoundBlocked.Get(args); }
        std::shared_ptr<Common::AudioClip> GetSoundParried(const Common::Args& args) const { return m_SoundParried.Get(args); }
        Engine::GameObject* GetHitEffect(const Common::Args& args) const { return m_HitEffect.Get(args); }

        // The rotation of an effect that a blow along `direction` (world space) leaves: its forward
        // axis points back along the blow. Identity for a zero direction; a blow along world up or
        // down takes world right as its up axis, since world up would leave no rotation to speak of.
        static Engine::Quaternion GetRotation(const Engine::Vector3& direction);

        // Plays one melee sound once on the sound-effect channel, at and for `args` self. The clock is
        // unscaled time when UseUnscaledTime, else the self character's time mode (game time without one).
        void PlaySound(const std::shared_ptr<Common::AudioClip>& clip, const Common::Args& args) const;

        void SetSoundUse(Common::PropertyGetAudio sound) { m_SoundUse = std::move(sound); }
        void SetSoundStrike(Common::PropertyGetAudio sound) { m_SoundStrike = std::move(sound); }
        void SetSoundHit(Common::PropertyGetAudio sound) { m_SoundHit = std::move(sound); }
        void SetSoundBlocked(Common::PropertyGetAudio sound) { m_SoundBlocked = std::move(sound); }
        void SetSoundParried(Common::PropertyGetAudio sound) { m_SoundParried = std::move(sound); }
        void SetHitEffect(Common::PropertyGetGameObject effect) { m_HitEffect = std::move(effect); }
        void SetHitPause(bool enabled, float timeScale, float delay, float duration)
        {
            m_HitPause = enabled;
            m_HitPauseTimeScale = timeScale;
            m_HitPauseDelay = delay;
            m_HitPauseDuration = duration;
        }
        void SetTimeScale(SkillTimeMode mode) { m_TimeScale = mode; }

        void Serialize(Engine::Archive& ar);

    private:
        Common::PropertyGetAudio m_SoundUse;
        Common::PropertyGetAudio m_SoundStrike;
        Common::PropertyGetAudio m_SoundHit;
        Common::PropertyGetAudio m_SoundBlocked;
        Common::PropertyGetAudio m_SoundParried;
        Common::PropertyGetGameObject m_HitEffect;
        bool m_HitPause = true;
        float m_HitPauseTimeScale = 0.05f;
        float m_HitPauseDelay = 0.1f;
        float m_HitPauseDuration = 0.1f;
        SkillTimeMode m_TimeScale = SkillTimeMode::Unscaled;
    };
}
