#include "Framework/Services/AudioManager.h"

#include "Framework/Services/SceneService.h"

#include "Engine/Core/Random.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Enum.h"

#include <fmt/format.h>

namespace Veltrane::Runtime::Common
{
    AudioManager& AudioManager::Instance() { return Detail::SceneService<AudioManager>("Audio Manager"); }

    Engine::Task AudioManager::PlaySoundEffect(const AudioClip* clip, const AudioConfigSoundEffect& config, const Args&)
    {
        if (!clip) return Engine::Task::Completed();
        AudioRecord record;
        record.Frame = Engine::Time::FrameCount();
        record.Time = Engine::Time::Current(config.TimeMode);
        record.Channel = "SoundEffect";
        record.Clip = clip->Name();
        record.Volume = config.Volume;
        record.Pitch = Engine::Random::Shared().Range(config.Pitch.x, config.Pitch.y);
        record.Transition = config.Transition;
        record.TimeMode = config.TimeMode;
        record.SpatialBlend = config.SpatialBlend;
        if (const Engine::GameObject* target = config.Target.Get(); target && target->IsAlive())
        {
            record.Position = target->GetTransform().Position();
            record.Target = target->Name();
        }
        else
            record.Position = config.Position;

        std::string text = fmt::format("{} '{}' volume {} pitch {} blend {}", record.Channel, record.Clip, record.Volume,
                                       record.Pitch, record.SpatialBlend);
        if (record.Position) text += fmt::format(" at ({}, {}, {})", record.Position->x, record.Position->y, record.Position->z);
        if (!record.Target.empty()) text += fmt::format(" target '{}'", record.Target);
        text += fmt::format(" {}", Engine::EnumToString(record.TimeMode));
        GetScene().Record("Audio", std::move(text));
        if (m_Records.size() == MAX_RECORDS) m_Records.pop_front();
        m_Records.push_back(std::move(record));
        return Engine::Task::Completed();
    }
}
