/*
 * Logs changes in an advert manager's two guards by comparing them each frame with the values
 * remembered from the last look. TraceAdsManagers puts one such watcher on each manager's own game
 * object.
 */
#include "Apps/Arena/Lib/AdsGuardTrace.h"

#include "AppShell/AdsManager.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Arena
{
    using Veltrane::Runtime::AppShell::AdsManager;

    AdsGuardTrace::AdsGuardTrace(AdsManager& manager) : m_Manager(&manager) {}

    void AdsGuardTrace::LateUpdate()
    {
        const AdsManager* manager = m_Manager.Get();
        if (!manager) return;
        const std::string& name = manager->GetGameObject().Name();
        // The remembered values start as false, so a guard already up at the first look is
        // recorded as going up. One that rises and falls between two looks leaves no record.
        if (manager->InterstitialShown() != m_Interstitial)
        {
            m_Interstitial = manager->InterstitialShown();
            GetScene().Record("ads", name + ": interstitial guard " + (m_Interstitial ? "up" : "down"));
        }
        if (manager->RewardedVideoShown() != m_Rewarded)
        {
            m_Rewarded = manager->RewardedVideoShown();
            GetScene().Record("ads", name + ": rewarded-video guard " + (m_Rewarded ? "up" : "down"));
        }
    }

    void TraceAdsManagers(Engine::Scene& scene)
    {
        std::vector<AdsManager*> managers;
        scene.FindObjectsOfType(managers);
        for (AdsManager* manager : managers) manager->GetGameObject().AddComponent<AdsGuardTrace>(*manager);
    }
}
