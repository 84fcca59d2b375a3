#include "AppShell/AdsManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Services/Advertising.h"
#include "Engine/Services/Analytics.h"
#include "Engine/Services/MainThread.h"
#include "Engine/Tasks/Scheduler.h"

namespace Veltrane::Runtime::AppShell
{
    void AdsManager::Serialize(Engine::Archive& ar) { ar("onRewardedVideoCompleted", onRewardedVideoCompleted); }

    void AdsManager::Start()
    {
        Engine::Scene& scene = GetScene();

        Engine::IAnalytics* analytics = &Engine::AnalyticsOf(scene);
        const Engine::DependencyCheck check = analytics->CheckAndFixDependencies();
        // The client is a service of the scene and outlives the continuation; the manager is not needed.
        // The continuation is kept on the check's task, so it holds the answer rather than the check.
        Engine::ContinueOnMainThread(check.AsTask(), [analytics, answered = check.Answered()] {
            const Engine::DependencyStatus result = *answered;
            if (result == Engine::DependencyStatus::Available)
            {
                analytics->SetAnalyticsCollectionEnabled(true);
                Engine::Log::Info("Analytics client initialized.");
                return;
            }
            const std::string_view name = Engine::EnumToString(result);
            Engine::Log::Error("Could not resolve all analytics client dependencies: " +
                               (name.empty() ? std::to_string(static_cast<int32_t>(result)) : std::string(name)));
        });

        // Subscribed before initialising: a package that reports "initialised" inside Initialize is heard.
        m_Package = &Engine::AdvertisingOf(scene);
        Engine::Ref<AdsManager> self(this);
        m_InitializedToken = m_Package->Initialized().Subscribe([self] {
            if (AdsManager* manager = self.Get(); manager && manager->IsAlive()) manager->OnInitialized();
        });
        m_Package->Initialize();
    }

    void AdsManager::OnInitialized()
    {
        if (!m_Package || m_InterstitialLoadedToken != 0) return;
        m_InterstitialLoadedToken = m_Package->InterstitialLoaded().Subscribe([this] { onInterstitialLoadSucces(); });
        m_BannerLoadedToken = m_Package->BannerLoaded().Subscribe([this] { OnBannerAdsShow(); });
    }

    void AdsManager::OnDisable() { ClearEndedGuards(); }

    void AdsManager::ClearEndedGuards()
    {
        // A guard routine ends with its object; a guard it left set would block its adverts for good.
        // Disabling the manager alone leaves the object, and so the routine, running to clear it on time.
        if (m_InterstitialCooldown.IsCompleted()) interstitialShown = false;
        if (m_RewardedVideoCooldown.IsCompleted()) rewardedVideoShown = false;
    }

    void AdsManager::OnDestroy()
    {
        if (!m_Package) return;
        m_Package->Initialized().Unsubscribe(m_InitializedToken);
        m_Package->InterstitialLoaded().Unsubscribe(m_InterstitialLoadedToken);
        m_Package->BannerLoaded().Unsubscribe(m_BannerLoadedToken);
        m_Package = nullptr;
    }

    void AdsManager::ShowBanner()
    {
        Engine::AdvertisingOf(GetScene()).ShowBanner(Engine::AdPosition::TopRight, Engine::BannerSize::Adaptive);
        OnAdShown("Banner");
    }

    void AdsManager::HideBanner() { Engine::AdvertisingOf(GetScene()).HideBanner(); }

    void AdsManager::ShowMRec()
    {
        Engine::AdvertisingOf(GetScene()).ShowMRec(Engine::AdPosition::BottomRight);
        OnAdShown("MRec");
    }

    void AdsManager::HideMRec() { Engine::AdvertisingOf(GetScene()).HideMRec(); }

    void AdsManager::ShowInterstitial()
    {
        // The object may have been deactivated while the manager was disabled, ending the guard's routine.
        ClearEndedGuards();
        Engine::IAdvertising& package = Engine::AdvertisingOf(GetScene());
        if (!package.IsInterstitialAvailable() || interstitialShown) return;
        package.ShowInterstitial();
        OnAdShown("Interstitial");
        m_InterstitialCooldown = InterstitialCooldown();
    }

    void AdsManager::ShowAppOpen()
    {
        Engine::IAdvertising& package = Engine::AdvertisingOf(GetScene());
        if (!package.IsAppOpenAvailable()) return;
        package.ShowAppOpen();
        OnAdShown("AppOpen");
    }

    void AdsManager::ShowRewardedVideo()
    {
        ClearEndedGuards();
        if (rewardedVideoShown) return;
        // A video may end after the manager is gone; its answer is then dropped.
        Engine::Ref<AdsManager> self(this);
        Engine::AdvertisingOf(GetScene()).ShowRewardedVideo([self](bool completed) {
            if (AdsManager* manager = self.Get(); manager && manager->IsAlive()) manager->CompleteMethod(completed);
        });
        // The video may have ended inside the call, and its handlers may have destroyed this manager.
        if (!IsAlive()) return;
        m_RewardedVideoCooldown = RewardedVideoCooldown();
    }

    void AdsManager::CompleteMethod(bool completed)
    {
        if (!completed) return;
        onRewardedVideoCompleted.Invoke();
        OnAdShown("RewardedVideo");
    }

    void AdsManager::OnAdShown(const std::string& adType)
    {
        Engine::Scene& scene = GetScene();
        const Engine::DeviceInfo& device = scene.Service<Engine::DeviceInfo>();
        const std::vector<Engine::AnalyticsParameter> parameters{
            {"ad_type", adType},
            {"timestamp", device.Culture().FormatGeneral(device.UtcNow())},
        };
        Engine::AnalyticsOf(scene).LogEvent(AD_SHOWN, parameters);
    }

    Engine::Task AdsManager::Cooldown(Engine::Ref<AdsManager> self, bool AdsManager::*flag)
    {
        self.Get()->*flag = true;
        co_await Engine::WaitSeconds(COOLDOWN, Engine::TimeMode::GameTime);
        // The routine ends with the object; the component alone may have been destroyed meanwhile.
        AdsManager* manager = self.Get();
        if (manager && manager->IsAlive()) manager->*flag = false;
    }

    Engine::Task AdsManager::StartGuard(bool AdsManager::*flag)
    {
        Engine::Task routine = StartRoutine(Cooldown(Engine::Ref<AdsManager>(this), flag));
        // An inactive object runs no routines: a guard that could never end is not left set.
        if (routine.IsCanceled()) this->*flag = false;
        return routine;
    }

    Engine::Task AdsManager::InterstitialCooldown() { return StartGuard(&AdsManager::interstitialShown); }
    Engine::Task AdsManager::RewardedVideoCooldown() { return StartGuard(&AdsManager::rewardedVideoShown); }
}
