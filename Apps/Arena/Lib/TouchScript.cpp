/*
 * Plays scripted finger changes into the scene's touchscreen and records what comes of them, both
 * under "touch". TouchscreenScript checks its timeline while reading, attaches the device in
 * Awake, then moves a cursor through the timeline as game time passes. TouchTrace gathers the
 * sticks once in Start and afterwards compares formatted text with the last text it recorded, so a
 * change too small to show at the printed precision adds no record. The two trigger components
 * both run the Trigger on their own object, one on request and one in each update.
 */
#include "Apps/Arena/Lib/TouchScript.h"

#include "Apps/Arena/Lib/TimelineCheck.h"

#include "Melee/Runtime/Cameras/ShotTypeSoftLock.h"

#include "Framework/Cameras/ShotCamera.h"
#include "Framework/Input/TouchStick.h"
#include "Framework/VisualScripting/Trigger.h"

#include "Engine/Input/Touchscreen.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneEvent.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Engine/Time/Time.h"

#include <fmt/format.h>

#include <cmath>

namespace Arena
{
    namespace
    {
        // Two decimals, with no negative zero.
        std::string Fixed(float value, int decimals)
        {
            // Rounding happens before formatting so that a tiny negative value can be caught:
            // -0.004 with 2 decimals becomes -0.4, rounds to -0, and the test below turns it into
            // plain 0, printed "0.00" rather than "-0.00".
            const float scale = std::pow(10.0f, static_cast<float>(decimals));
            float rounded = std::round(value * scale) / scale;
            if (rounded == 0.0f) rounded = 0.0f;
            return fmt::format("{:.{}f}", rounded, decimals);
        }
    }

    void TouchscreenScript::Entry::Serialize(Engine::Archive& ar)
    {
        ar("m_Time", m_Time);
        ar("m_Slot", m_Slot);
        ar("m_Finger", m_Finger);
        ar("m_Position", m_Position);
    }

    // The slot count is read before the timeline because the entries are checked against it. With
    // 10 slots an entry may name 0 to 9; with 0 slots any entry at all is refused.
    void TouchscreenScript::Serialize(Engine::Archive& ar)
    {
        ar.Ranged("m_Slots", m_Slots, 0, 32);
        ar("m_Timeline", m_Timeline);
        // The checks apply to stored input only; writing stops here.
        if (!ar.IsReading()) return;
        CheckTimeline(ar, "m_Timeline", m_Timeline, &Entry::m_Time, "fingers", "m_Time");
        for (size_t i = 0; i < m_Timeline.size(); ++i)
        {
            const Entry& entry = m_Timeline[i];
            if (entry.m_Slot < 0 || entry.m_Slot >= m_Slots)
                ar.Fail(fmt::format("m_Timeline/{}/m_Slot: the touchscreen has slots 0 to {}, got {}", i, m_Slots - 1, entry.m_Slot));
        }
    }

    void TouchscreenScript::Awake()
    {
        GetScene().Service<Engine::Touchscreen>().Attach(static_cast<size_t>(m_Slots));
    }

    void TouchscreenScript::Update()
    {
        Engine::Touchscreen& touchscreen = GetScene().Service<Engine::Touchscreen>();
        const float now = Engine::Time::GameTime();
        // The loop stops at the first entry that is not yet due, which is why the timeline must be
        // in order of time. Entries that share a time, or that fall between two updates, all play
        // in the same update in listed order. The cursor is never moved back, so each entry plays
        // once.
        for (; m_Next < m_Timeline.size() && m_Timeline[m_Next].m_Time <= now; ++m_Next)
        {
            const Entry& entry = m_Timeline[m_Next];
            const char* what = entry.m_Finger == Finger::Down ? "down" : entry.m_Finger == Finger::Move ? "moves" : "up";
            switch (entry.m_Finger)
            {
                case Finger::Down: touchscreen.Press(entry.m_Slot, entry.m_Position); break;
                case Finger::Move: touchscreen.Move(entry.m_Slot, entry.m_Position); break;
                case Finger::Up: touchscreen.Release(entry.m_Slot); break;
            }
            if (entry.m_Finger == Finger::Up)
                GetScene().Record("touch", fmt::format("finger {} up", entry.m_Slot));
            else
                GetScene().Record("touch", fmt::format("finger {} {} at ({}, {})", entry.m_Slot, what, entry.m_Position.x, entry.m_Position.y));
        }
    }

    void TouchTrace::Serialize(Engine::Archive& ar)
    {
        ar("m_Shot", m_Shot);
        ar("m_Player", m_Player);
    }

    // Sticks are looked up only here, so one created later is not traced. The starting text equals
    // a centred stick's, which keeps a stick at rest out of the records until it first moves.
    void TouchTrace::Start()
    {
        std::vector<Veltrane::Runtime::Common::TouchStick*> sticks;
        for (Engine::GameObject* root : GetScene().Roots())
        {
            root->GetComponentsInChildren(sticks, true);
            for (auto* stick : sticks) m_Sticks.push_back(Watched{Engine::Ref<Veltrane::Runtime::Common::TouchStick>(stick), "0.00, 0.00"});
        }
    }

    void TouchTrace::LateUpdate()
    {
        for (Watched& watched : m_Sticks)
        {
            const Veltrane::Runtime::Common::TouchStick* stick = watched.Stick.Get();
            // A stick whose reference no longer resolves is passed over, and the others are still
            // traced.
            if (!stick) continue;
            std::string value = Fixed(stick->Value().x, 2) + ", " + Fixed(stick->Value().y, 2);
            if (value == watched.Last) continue;
            watched.Last = value;
            GetScene().Record("touch", fmt::format("stick {}: ({})", stick->GetGameObject().Name(), value));
        }
        // Sticks are compared in every frame, but the camera and the player only when the frame
        // count is a multiple of 10. A change that is undone between two such frames leaves no
        // record.
        if (Engine::Time::FrameCount() % 10 != 0) return;
        // The camera is traced only while its shot type is the soft-lock one; for another type, or
        // with no shot set, this part is skipped and the player is still traced.
        if (const Veltrane::Runtime::Cameras::ShotCamera* shot = m_Shot.Get())
            if (auto* softLock = dynamic_cast<Veltrane::Runtime::Melee::ShotTypeSoftLock*>(shot->ShotType()))
            {
                const auto& system = softLock->SoftLock();
                const float distance = Engine::Math::Distance(shot->GetTransform().Position(), system.LastTargetPosition());
                std::string text = fmt::format("camera orbit pitch {} yaw {}, distance {}", Fixed(system.CurrentAngles().x, 0),
                                               Fixed(system.CurrentAngles().y, 0), Fixed(distance, 1));
                if (text != m_LastCamera)
                {
                    m_LastCamera = text;
                    GetScene().Record("touch", text);
                }
            }
        if (const Engine::GameObject* player = m_Player.Get())
        {
            // Only x and z are printed, so a change in height alone records nothing.
            const Engine::Vector3 p = player->GetTransform().Position();
            std::string text = fmt::format("{} at ({}, {})", player->Name(), Fixed(p.x, 1), Fixed(p.z, 1));
            if (text != m_LastPlayer)
            {
                m_LastPlayer = text;
                GetScene().Record("touch", text);
            }
        }
    }

    // Does nothing when the object has no Trigger. The component is looked up at each press, so
    // one added later is found.
    void TriggerButton::Press()
    {
        if (auto* trigger = GetGameObject().GetComponent<Veltrane::Runtime::VisualScripting::Trigger>()) trigger->Run(&GetGameObject());
    }

    void TriggerPulse::Update()
    {
        if (auto* trigger = GetGameObject().GetComponent<Veltrane::Runtime::VisualScripting::Trigger>()) trigger->Run(&GetGameObject());
    }
}
