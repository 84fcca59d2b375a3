#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Engine
{
    class Scene;
}

namespace Veltrane::Runtime::AppShell
{
    class AdsManager;
}

namespace Arena
{
    // Watches one advert manager for the runner's log: records (category "ads") when its interstitial
    // or rewarded-video guard goes up or down, seen after the frame's routines. The manager itself
    // writes nothing; requests made while a guard is up are the ones it turned away.
    class AdsGuardTrace final : public Engine::Component
    {
    public:
        explicit AdsGuardTrace(Veltrane::Runtime::AppShell::AdsManager& manager);

    protected:
        void LateUpdate() override;

    private:
        Engine::Ref<Veltrane::Runtime::AppShell::AdsManager> m_Manager;
        bool m_Interstitial = false;
        bool m_Rewarded = false;
    };

    // A trace beside every advert manager of the scene.
    void TraceAdsManagers(Engine::Scene& scene);
}
