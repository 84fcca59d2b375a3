#pragma once

#include "Engine/Device/CameraFeed.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Scene/Component.h"
#include "Engine/Serialization/Enum.h"
#include "Engine/Services/Advertising.h"
#include "Engine/Services/Analytics.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Arena
{
    // Scripts the phone around a scene from the scene file: what the device is and reports, how the
    // user answers the camera permission, what the advertising package and the analytics client
    // answer, and a timeline (in real seconds since the run began) of advert answers, network outages,
    // orientation changes and screen sizes. The stand-ins record what changes.
    //
    // Stored fields (all optional):
    //   m_Platform ("Desktop" or "Android"), m_AppVersion, m_GraphicsMemory (MB), m_Orientation,
    //   m_ScreenWidth, m_ScreenHeight (at start),
    //   m_Cameras ([{m_Name, m_IsFrontFacing, m_Width, m_Height}], in device order),
    //   m_CameraGranted (already granted), m_CameraAnswer (the user grants: true or refuses: false),
    //   m_CameraAnswerAfter (seconds),
    //   m_AnalyticsStatus (a dependency status), m_AnalyticsAnswerAfter (seconds),
    //   m_AdvertsInitializeAfter (seconds),
    //   m_Adverts ([{m_Time, m_Placement, m_Answer: "Loaded" | "Failed" | "Rewarded" | "Shown", m_Seconds}]:
    //     a placement loads or fails to load; the next rewarded videos last m_Seconds and end with
    //     their reward or are shown without it),
    //   m_NetworkOutages ([{m_From, m_To}]: the internet is unreachable from m_From until m_To),
    //   m_Orientations ([{m_Time, m_Orientation}]), m_ScreenSizes ([{m_Time, m_Width, m_Height}]).
    // Each timeline is listed in order of time.
    class DeviceScript final : public Engine::Component
    {
    public:
        enum class AdvertAnswer : int32_t
        {
            Loaded = 0,
            Failed = 1,
            Rewarded = 2,
            Shown = 3,
        };
        friend VELTRANE_ENUM(AdvertAnswer, {{AdvertAnswer::Loaded, "Loaded"},
                                            {AdvertAnswer::Failed, "Failed"},
                                            {AdvertAnswer::Rewarded, "Rewarded"},
                                            {AdvertAnswer::Shown, "Shown"}})

        struct Advert
        {
            float m_Time = 0.0f;
            Engine::AdPlacement m_Placement = Engine::AdPlacement::Interstitial;
            AdvertAnswer m_Answer = AdvertAnswer::Loaded;
            float m_Seconds = 0.0f;
            void Serialize(Engine::Archive& ar);
        };

        struct Outage
        {
            float m_From = 0.0f;
            float m_To = 0.0f;
            void Serialize(Engine::Archive& ar);
        };

        struct Turn
        {
            float m_Time = 0.0f;
            Engine::DeviceOrientation m_Orientation = Engine::DeviceOrientation::LandscapeLeft;
            void Serialize(Engine::Archive& ar);
        };

        struct ScreenSize
        {
            float m_Time = 0.0f;
            int32_t m_Width = 0;
            int32_t m_Height = 0;
            void Serialize(Engine::Archive& ar);
        };

        // Before every other component, so what a frame's time brings is there when they look.
        int32_t ExecutionOrder() const override { return -1000; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Awake() override;
        void Update() override;

    private:
        void Apply(float now);

        Engine::RuntimePlatform m_Platform = Engine::RuntimePlatform::Desktop;
        std::string m_AppVersion = "1.0";
        int32_t m_GraphicsMemory = Engine::DeviceInfo::DEFAULT_GRAPHICS_MEMORY;
        Engine::DeviceOrientation m_Orientation = Engine::DeviceOrientation::LandscapeLeft;
        int32_t m_ScreenWidth = 1920;
        int32_t m_ScreenHeight = 1080;
        std::vector<Engine::CameraDevice> m_Cameras;
        bool m_CameraGranted = false;
        bool m_CameraAnswer = true;
        float m_CameraAnswerAfter = 0.0f;
        Engine::DependencyStatus m_AnalyticsStatus = Engine::DependencyStatus::Available;
        float m_AnalyticsAnswerAfter = 0.0f;
        float m_AdvertsInitializeAfter = 0.0f;
        std::vector<Advert> m_Adverts;
        std::vector<Outage> m_NetworkOutages;
        std::vector<Turn> m_Orientations;
        std::vector<ScreenSize> m_ScreenSizes;

        size_t m_NextAdvert = 0;
        size_t m_NextTurn = 0;
        size_t m_NextSize = 0;
    };
}
