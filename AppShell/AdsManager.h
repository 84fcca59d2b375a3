#pragma once

#include "Engine/Events/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/SceneEvent.h"
#include "Engine/Tasks/Task.h"

#include <string>

namespace Engine
{
    class Archive;
    class IAdvertising;
}

namespace Veltrane::Runtime::AppShell
{
    // The scene's one way to start analytics and adverts and to ask for adverts. Scene events call the
    // request operations by name; interstitial and rewarded requests are guarded against re-entry for
    // COOLDOWN seconds of scaled game time, and every advert shown is logged as "ad_shown".
    //
    // Stored field: onRewardedVideoCompleted (scene event, raised when a rewarded video ends with its
    // reward).
    class AdsManager final : public Engine::Component
    {
    public:
        static constexpr float COOLDOWN = 2.0f;
        static constexpr const char* AD_SHOWN = "ad_shown";

        Engine::SceneEvent onRewardedVideoCompleted;

        void ShowBanner();
        void HideBanner();
        void ShowMRec();
        void HideMRec();
        void ShowInterstitial();
        void ShowAppOpen();
        void ShowRewardedVideo();

        bool InterstitialShown() const { return interstitialShown; }
        bool RewardedVideoShown() const { return rewardedVideoShown; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Start() override;
        void OnDisable() override;
        void OnDestroy() override;

    private:
        void CompleteMethod(bool completed);
        void OnAdShown(const std::string& adType);
        void OnInitialized();
        // Lowers a guard whose routine has ended without lowering it.
        void ClearEndedGuards();
        void onInterstitialLoadSucces() {}
        void OnBannerAdsShow() {}

        static Engine::Task Cooldown(Engine::Ref<AdsManager> self, bool AdsManager::*flag);
        Engine::Task StartGuard(bool AdsManager::*flag);
        Engine::Task InterstitialCooldown();
        Engine::Task RewardedVideoCooldown();

        bool interstitialShown = false;
        bool rewardedVideoShown = false;

        Engine::Task m_InterstitialCooldown;
        Engine::Task m_RewardedVideoCooldown;
        // The package subscribed to at start, for leaving it when destroyed; it outlives the scene's objects.
        Engine::IAdvertising* m_Package = nullptr;
        Engine::EventToken m_InitializedToken = 0;
        Engine::EventToken m_InterstitialLoadedToken = 0;
        Engine::EventToken m_BannerLoadedToken = 0;
    };
}
