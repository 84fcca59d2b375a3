#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/AssetTypes.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/RecordLog.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Time/Time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Common
{
    // How a one-shot sound effect plays.
    struct AudioConfigSoundEffect
    {
        float Volume = 1.0f;
        // The pitch is drawn uniformly from [x, y] (Engine::Random::Shared) for every play.
        Engine::Vector2 Pitch{1.0f, 1.0f};
        // Fade-in, seconds.
        float Transition = 0.0f;
        Engine::TimeMode TimeMode = Engine::TimeMode::GameTime;
        // 0 plays flat, 1 fully at its place in the world.
        float SpatialBlend = 0.0f;
        // Where it sounds: the target object's position when there is one, else this position.
        std::optional<Engine::Vector3> Position{};
        Engine::Ref<Engine::GameObject> Target{};
    };

    // One sound played, as the stand-in records it.
    struct AudioRecord
    {
        int64_t Frame = 0;
        float Time = 0.0f;
        std::string Channel;
        std::string Clip;
        float Volume = 1.0f;
        float Pitch = 1.0f;
        float Transition = 0.0f;
        Engine::TimeMode TimeMode = Engine::TimeMode::GameTime;
        float SpatialBlend = 0.0f;
        // Where it sounded, when it had a place.
        std::optional<Engine::Vector3> Position;
        // The target object's name; empty without one.
        std::string Target;
    };

    // The sound stand-in: nothing is heard; every play is kept as an AudioRecord and written to
    // the scene's records under "Audio" as
    //     "SoundEffect 'Slash' volume 1 pitch 0.95 blend 1 at (0, 1, 2) target 'Hero' GameTime".
    // One per scene, made on first use (Instance).
    class AudioManager : public Engine::Component
    {
    public:
        static AudioManager& Instance();

        // Plays the clip once on the sound-effect channel; no clip plays nothing. There is no sound
        // to wait for, so the task has completed on return.
        Engine::Task PlaySoundEffect(const AudioClip* clip, const AudioConfigSoundEffect& config, const Args& args);

        // The last MAX_RECORDS plays, oldest first: a long run keeps its memory flat.
        static constexpr size_t MAX_RECORDS = 256;
        const Engine::RecordLog<AudioRecord>& Records() const { return m_Records; }
        void ClearRecords() { m_Records.clear(); }

    private:
        Engine::RecordLog<AudioRecord> m_Records{MAX_RECORDS};
    };
}
