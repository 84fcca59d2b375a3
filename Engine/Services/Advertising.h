#pragma once

#include "Engine/Events/Event.h"
#include "Engine/Serialization/Enum.h"
#include "Engine/Tasks/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine
{
    class Scene;

    enum class AdPlacement : int32_t
    {
        Banner = 0,
        MRec = 1,
        Interstitial = 2,
        AppOpen = 3,
        RewardedVideo = 4,
    };
    VELTRANE_ENUM(AdPlacement, {{AdPlacement::Banner, "Banner"},
                                {AdPlacement::MRec, "MRec"},
                                {AdPlacement::Interstitial, "Interstitial"},
                                {AdPlacement::AppOpen, "AppOpen"},
                                {AdPlacement::RewardedVideo, "RewardedVideo"}})

    enum class AdPosition : int32_t
    {
        TopLeft = 0,
        TopRight = 1,
        BottomLeft = 2,
        BottomRight = 3,
    };
    VELTRANE_ENUM(AdPosition, {{AdPosition::TopLeft, "TopLeft"},
                               {AdPosition::TopRight, "TopRight"},
                               {AdPosition::BottomLeft, "BottomLeft"},
                               {AdPosition::BottomRight, "BottomRight"}})

    enum class BannerSize : int32_t
    {
        Standard = 0,
        Adaptive = 1,
    };
    VELTRANE_ENUM(BannerSize, {{BannerSize::Standard, "Standard"}, {BannerSize::Adaptive, "Adaptive"}})

    // The advertising package with mediation, as the game calls it.
    class IAdvertising
    {
    public:
        virtual ~IAdvertising() = default;

        // Starts loading; the initialised event follows (possibly inside this call).
        virtual void Initialize() = 0;
        virtual Event<>& Initialized() = 0;
        virtual Event<>& BannerLoaded() = 0;
        virtual Event<>& InterstitialLoaded() = 0;

        virtual void ShowBanner(AdPosition position, BannerSize size) = 0;
        virtual void HideBanner() = 0;
        virtual void ShowMRec(AdPosition position) = 0;
        virtual void HideMRec() = 0;
        virtual bool IsInterstitialAvailable() = 0;
        virtual void ShowInterstitial() = 0;
        virtual bool IsAppOpenAvailable() = 0;
        virtual void ShowAppOpen() = 0;
        // The callback is called once, with whether the video ended with its reward.
        virtual void ShowRewardedVideo(std::function<void(bool completed)> completed) = 0;
    };

    // The in-process package: every call is written as an "ads" record, and what the package answers
    // is scripted. Nothing is loaded until the script says so; a loaded placement stays loaded.
    class RecordedAdvertising final : public IAdvertising
    {
    public:
        explicit RecordedAdvertising(Scene& scene) : m_Scene(scene) {}

        void Initialize() override;
        Event<>& Initialized() override { return m_Initialized; }
        Event<>& BannerLoaded() override { return m_BannerLoaded; }
        Event<>& InterstitialLoaded() override { return m_InterstitialLoaded; }
        void ShowBanner(AdPosition position, BannerSize size) override;
        void HideBanner() override;
        void ShowMRec(AdPosition position) override;
        void HideMRec() override;
        bool IsInterstitialAvailable() override;
        void ShowInterstitial() override;
        bool IsAppOpenAvailable() override;
        void ShowAppOpen() override;
        void ShowRewardedVideo(std::function<void(bool completed)> completed) override;

        bool IsInitialized() const { return m_IsInitialized; }
        bool IsLoaded(AdPlacement placement) const;
        bool BannerVisible() const { return m_BannerVisible; }
        bool MRecVisible() const { return m_MRecVisible; }
        int32_t ShownCount(AdPlacement placement) const;

        // Scripting. Initialisation answers after the given real seconds (0: inside Initialize).
        void SetInitializeDelay(float seconds) { m_InitializeDelay = seconds; }
        // A placement finishes loading (banner and interstitial raise their loaded event) or fails to
        // load (showing it then fails; a rewarded video calls back without reward at once).
        void AnswerLoad(AdPlacement placement, bool loaded);
        // How the next rewarded videos end: after the given real seconds (0: inside the show call),
        // with or without their reward.
        void SetRewardedAnswer(bool rewarded, float seconds);

    private:
        static Task InitializeLater(RecordedAdvertising* self, float seconds);
        static Task EndVideoLater(RecordedAdvertising* self, float seconds, bool rewarded,
                                  std::function<void(bool)> completed);
        // Records the query or the show of a placement; a show fails when nothing is loaded.
        bool Available(AdPlacement placement, const char* what);
        bool Show(AdPlacement placement, const char* what);
        void RaiseInitialized();
        void EndVideo(bool rewarded, const std::function<void(bool)>& completed);
        void Record(const std::string& text);

        Scene& m_Scene;
        Event<> m_Initialized;
        Event<> m_BannerLoaded;
        Event<> m_InterstitialLoaded;
        bool m_IsInitialized = false;
        bool m_Loaded[5] = {};
        int32_t m_Shown[5] = {};
        bool m_BannerVisible = false;
        bool m_MRecVisible = false;
        float m_InitializeDelay = 0.0f;
        bool m_Rewarded = true;
        float m_VideoSeconds = 0.0f;
    };

    // The scene's advertising package: the one installed, or else the scene's RecordedAdvertising.
    IAdvertising& AdvertisingOf(Scene& scene);
    void InstallAdvertising(Scene& scene, std::shared_ptr<IAdvertising> package);
}
