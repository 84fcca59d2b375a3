/*
 * Plays the phone's side of a scene from stored data. Serialize loads and checks the settings and
 * timelines, Awake hands the fixed settings to the device services, and Apply, called from Awake
 * and then from Update, brings those services up to the current unscaled time. Advert answers,
 * turns and screen sizes are one-time events, each list followed by a cursor that only moves
 * forward. Outages are intervals and are worked out anew on each call.
 */
#include "Apps/Arena/Lib/DeviceScript.h"

#include "Apps/Arena/Lib/EventTimeline.h"
#include "Apps/Arena/Lib/TimelineCheck.h"

#include "Engine/Core/Errors.h"
#include "Engine/Device/Permissions.h"
#include "Engine/Device/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Engine/Time/Time.h"

#include <fmt/format.h>

namespace Arena
{
    void DeviceScript::Advert::Serialize(Engine::Archive& ar)
    {
        ar("m_Time", m_Time);
        ar("m_Placement", m_Placement);
        ar("m_Answer", m_Answer);
        ar("m_Seconds", m_Seconds);
    }

    void DeviceScript::Outage::Serialize(Engine::Archive& ar)
    {
        ar("m_From", m_From);
        ar("m_To", m_To);
    }

    void DeviceScript::Turn::Serialize(Engine::Archive& ar)
    {
        ar("m_Time", m_Time);
        ar("m_Orientation", m_Orientation);
    }

    void DeviceScript::ScreenSize::Serialize(Engine::Archive& ar)
    {
        ar("m_Time", m_Time);
        ar.Ranged("m_Width", m_Width, 0, 1 << 16);
        ar.Ranged("m_Height", m_Height, 0, 1 << 16);
    }

    void DeviceScript::Serialize(Engine::Archive& ar)
    {
        ar("m_Platform", m_Platform);
        ar("m_AppVersion", m_AppVersion);
        // The upper limit, 1 << 20 MB, is 1048576 MB or 1 TiB.
        ar.Ranged("m_GraphicsMemory", m_GraphicsMemory, 0, 1 << 20);
        ar("m_Orientation", m_Orientation);
        ar.Ranged("m_ScreenWidth", m_ScreenWidth, 0, 1 << 16);
        ar.Ranged("m_ScreenHeight", m_ScreenHeight, 0, 1 << 16);
        ar("m_Cameras", m_Cameras);
        ar("m_CameraGranted", m_CameraGranted);
        ar("m_CameraAnswer", m_CameraAnswer);
        ar("m_CameraAnswerAfter", m_CameraAnswerAfter);
        ar("m_AnalyticsStatus", m_AnalyticsStatus);
        ar("m_AnalyticsAnswerAfter", m_AnalyticsAnswerAfter);
        ar("m_AdvertsInitializeAfter", m_AdvertsInitializeAfter);
        ar("m_Adverts", m_Adverts);
        ar("m_NetworkOutages", m_NetworkOutages);
        ar("m_Orientations", m_Orientations);
        ar("m_ScreenSizes", m_ScreenSizes);
        // What follows checks loaded data, so writing ends here.
        if (!ar.IsReading()) return;
        // Apply stops at the first entry still in the future, so order matters. With times 5 and
        // then 2, the second entry would wait until 5. Outages do not depend on order for their
        // effect, but are held to the same rule.
        CheckTimeline(ar, "m_Adverts", m_Adverts, &Advert::m_Time);
        CheckTimeline(ar, "m_NetworkOutages", m_NetworkOutages, &Outage::m_From);
        CheckTimeline(ar, "m_Orientations", m_Orientations, &Turn::m_Time);
        CheckTimeline(ar, "m_ScreenSizes", m_ScreenSizes, &ScreenSize::m_Time);
        // Numbers are read as they stand; an answer or placement that names nothing is refused here.
        for (size_t i = 0; i < m_Adverts.size(); ++i)
        {
            // An empty name marks a value that is not in the enum's table. Refusing it on load
            // keeps it from reaching the default case in Apply, which would throw in the middle of
            // a run.
            if (Engine::EnumToString(m_Adverts[i].m_Answer).empty())
                ar.Fail(fmt::format("m_Adverts/{}/m_Answer: unknown advert answer {}", i,
                                    static_cast<int32_t>(m_Adverts[i].m_Answer)));
            if (Engine::EnumToString(m_Adverts[i].m_Placement).empty())
                ar.Fail(fmt::format("m_Adverts/{}/m_Placement: unknown advert placement {}", i,
                                    static_cast<int32_t>(m_Adverts[i].m_Placement)));
        }
        // An outage from 3 to 3 would cover no moment, because its end is exclusive. The negated
        // test refuses NaN as well. Overlapping outages are accepted.
        for (size_t i = 0; i < m_NetworkOutages.size(); ++i)
            if (!(m_NetworkOutages[i].m_To > m_NetworkOutages[i].m_From))
                ar.Fail(fmt::format("m_NetworkOutages/{}/m_To: an outage ends after it begins, got {} to {}", i,
                                    m_NetworkOutages[i].m_From, m_NetworkOutages[i].m_To));
    }

    void DeviceScript::Awake()
    {
        Engine::Scene& scene = GetScene();
        Engine::DeviceInfo& device = scene.Service<Engine::DeviceInfo>();
        device.SetPlatform(m_Platform);
        device.SetAppVersion(m_AppVersion);
        device.SetGraphicsMemorySize(m_GraphicsMemory);
        device.SetOrientation(m_Orientation);
        scene.Service<Engine::Screen>().SetSize(m_ScreenWidth, m_ScreenHeight);
        scene.Service<Engine::Cameras>().SetDevices(m_Cameras);
        Engine::Permissions& permissions = scene.Service<Engine::Permissions>();
        // Only a grant is passed on; when the field is false, the permission stays as the service
        // already has it.
        if (m_CameraGranted) permissions.SetGranted(Engine::Permissions::CAMERA, true);
        permissions.SetAnswer(Engine::Permissions::CAMERA, m_CameraAnswer, m_CameraAnswerAfter);
        scene.Service<Engine::RecordedAnalytics>().SetDependencyAnswer(m_AnalyticsStatus, m_AnalyticsAnswerAfter);
        scene.Service<Engine::RecordedAdvertising>().SetInitializeDelay(m_AdvertsInitializeAfter);
        // Applies entries that are already due without waiting for the first Update. It must
        // follow the fixed settings: a turn or screen size at time 0 then replaces the starting
        // value instead of being overwritten by it.
        Apply(Engine::Time::UnscaledTime());
    }

    // Unscaled time keeps the timeline running at real speed when the game's time scale changes or
    // is zero.
    void DeviceScript::Update() { Apply(Engine::Time::UnscaledTime()); }

    void DeviceScript::Apply(float now)
    {
        Engine::Scene& scene = GetScene();
        Engine::DeviceInfo& device = scene.Service<Engine::DeviceInfo>();
        Engine::RecordedAdvertising& adverts = scene.Service<Engine::RecordedAdvertising>();
        // Applies each due entry once, in list order. If the last call was at 0.4 and this one is
        // at 2, entries at 0.5 and 1.5 are both applied now and one at 3 waits. The cursor moves
        // after the body, so an entry that throws is not passed over.
        for (; m_NextAdvert < m_Adverts.size() && m_Adverts[m_NextAdvert].m_Time <= now; ++m_NextAdvert)
        {
            const Advert& advert = m_Adverts[m_NextAdvert];
            switch (advert.m_Answer)
            {
                case AdvertAnswer::Loaded: adverts.AnswerLoad(advert.m_Placement, true); break;
                case AdvertAnswer::Failed: adverts.AnswerLoad(advert.m_Placement, false); break;
                // Rewarded and Shown set the outcome and length of rewarded videos, so they do not
                // read m_Placement. Loaded and Failed do not read m_Seconds.
                case AdvertAnswer::Rewarded: adverts.SetRewardedAnswer(true, advert.m_Seconds); break;
                case AdvertAnswer::Shown: adverts.SetRewardedAnswer(false, advert.m_Seconds); break;
                default:
                    throw Engine::ArgumentOutOfRange(
                        fmt::format("DeviceScript: unknown advert answer {}", static_cast<int32_t>(advert.m_Answer)));
            }
        }
        bool down = false;
        // The start is inclusive and the end exclusive: an outage from 2 to 5 is down at 2 and up
        // again at 5. Where outages overlap, one that covers the moment is enough.
        for (const Outage& outage : m_NetworkOutages) down = down || (outage.m_From <= now && now < outage.m_To);
        // Set on each call, not just on a change, so a reachability set elsewhere lasts only until
        // the next Apply. Outside outages the device reports a local network connection.
        device.SetInternetReachability(down ? Engine::NetworkReachability::NotReachable
                                            : Engine::NetworkReachability::ViaLocalAreaNetwork);
        // When several turns fall due together, each is passed to the device in order and the last
        // one stays in force.
        for (; m_NextTurn < m_Orientations.size() && m_Orientations[m_NextTurn].m_Time <= now; ++m_NextTurn)
            device.SetOrientation(m_Orientations[m_NextTurn].m_Orientation);
        // Follows the same cursor rule; a size stays until the next entry is due, and the last one
        // holds for the rest of the run.
        for (; m_NextSize < m_ScreenSizes.size() && m_ScreenSizes[m_NextSize].m_Time <= now; ++m_NextSize)
            scene.Service<Engine::Screen>().SetSize(m_ScreenSizes[m_NextSize].m_Width, m_ScreenSizes[m_NextSize].m_Height);
    }
}
