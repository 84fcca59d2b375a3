/*
 * Turns a sound-effect request into two traces: a record in the manager's own bounded log and a
 * line in the scene's records. The request is settled first, with the pitch drawn and the place
 * chosen, and the line is then formatted from the finished record, so both agree.
 */
#include "Framework/Services/AudioManager.h"

#include "Framework/Services/SceneService.h"

#include "Engine/Core/Random.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Enum.h"

#include <fmt/format.h>

#include <iterator>

namespace Veltrane::Runtime::Common
{
    AudioManager& AudioManager::Instance() { return Detail::SceneService<AudioManager>("Audio Manager"); }

    Engine::Task AudioManager::PlaySoundEffect(const AudioClip* clip, const AudioConfigSoundEffect& config, const Args&)
    {
        // Returns before a slot is taken or a pitch is drawn, so a null clip changes neither the
        // log nor the shared random sequence.
        if (!clip) return Engine::Task::Completed();
        // Written into a reused slot in place: a warm scene plays sounds without allocating.
        AudioRecord& record = m_Records.Next();
        record.Frame = Engine::Time::FrameCount();
        record.Time = Engine::Time::Current(config.TimeMode);
        record.Channel = "SoundEffect";
        record.Clip = clip->Name();
        record.Volume = config.Volume;
        record.Pitch = Engine::Random::Shared().Range(config.Pitch.x, config.Pitch.y);
        record.Transition = config.Transition;
        record.TimeMode = config.TimeMode;
        record.SpatialBlend = config.SpatialBlend;
        // A reused slot still holds an older play's text, and only the branch with a live target
        // writes a name. Position needs no clearing, as both branches assign it.
        record.Target.clear();
        if (const Engine::GameObject* target = config.Target.Get(); target && target->IsAlive())
        {
            record.Position = target->GetTransform().Position();
            record.Target = target->Name();
        }
        else
            record.Position = config.Position;

        auto out = std::back_inserter(GetScene().BeginRecord("Audio"));
        fmt::format_to(out, "{} '{}' volume {} pitch {} blend {}", record.Channel, record.Clip, record.Volume, record.Pitch,
                       record.SpatialBlend);
        // Without a live target or a configured position there is no place, and the "at" part is
        // left out.
        if (record.Position) fmt::format_to(out, " at ({}, {}, {})", record.Position->x, record.Position->y, record.Position->z);
        if (!record.Target.empty()) fmt::format_to(out, " target '{}'", record.Target);
        fmt::format_to(out, " {}", Engine::EnumToString(record.TimeMode));
        return Engine::Task::Completed();
    }
}
