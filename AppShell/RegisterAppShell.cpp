/*
 * Makes the app shell's components reachable by text name, in two steps. Component types go into
 * the type registry first, then the methods that scene events may call go into the scene
 * operations table. A static flag makes the whole sequence run once per process.
 */
#include "AppShell/RegisterAppShell.h"

#include "AppShell/AdsManager.h"
#include "AppShell/CameraDisplay.h"
#include "AppShell/CameraPermission.h"
#include "AppShell/CameraResolutionScaler.h"
#include "AppShell/DynamicResolutionScaler.h"
#include "AppShell/LightingSettings.h"
#include "AppShell/NetworkChecker.h"
#include "AppShell/OrientationListener.h"
#include "AppShell/RandomComment.h"
#include "AppShell/RandomNameSelector.h"
#include "AppShell/VersionDisplay.h"

#include "Engine/Scene/SceneEvent.h"
#include "Engine/Serialization/TypeRegistry.h"

namespace Veltrane::Runtime::AppShell
{
    void RegisterAppShell()
    {
        // The flag has no lock, so first calls from two threads must not overlap. It is set before
        // the work starts, so a nested call returns at once instead of registering everything
        // twice.
        static bool done = false;
        if (done) return;
        done = true;

        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        // The names are literals, separate from the C++ identifiers. A class can be renamed in
        // code without touching stored scenes as long as its string stays the same.
        registry.Register<AdsManager, Engine::Component>("AdsManager");
        registry.Register<CameraDisplay, Engine::Component>("CameraDisplay");
        registry.Register<CameraPermission, Engine::Component>("CameraPermission");
        registry.Register<RandomNameSelector, Engine::Component>("RandomNameSelector");
        registry.Register<RandomComment, Engine::Component>("RandomComment");
        registry.Register<CameraResolutionScaler, Engine::Component>("CameraResolutionScaler");
        registry.Register<DynamicResolutionScaler, Engine::Component>("DynamicResolutionScaler");
        registry.Register<LightingSettings, Engine::Component>("LightingSettings");
        registry.Register<NetworkChecker, Engine::Component>("NetworkChecker");
        registry.Register<OrientationListener, Engine::Component>("OrientationListener");
        registry.Register<VersionDisplay, Engine::Component>("VersionDisplay");

        using Engine::SceneOperations;
        // The template argument ties an operation to its component type. CameraPermission, the two
        // resolution scalers, NetworkChecker, OrientationListener and VersionDisplay get no
        // operation here, so registering a type does not by itself let events call its methods.
        SceneOperations::Register<AdsManager>("ShowBanner", &AdsManager::ShowBanner);
        SceneOperations::Register<AdsManager>("HideBanner", &AdsManager::HideBanner);
        SceneOperations::Register<AdsManager>("ShowMRec", &AdsManager::ShowMRec);
        SceneOperations::Register<AdsManager>("HideMRec", &AdsManager::HideMRec);
        SceneOperations::Register<AdsManager>("ShowInterstitial", &AdsManager::ShowInterstitial);
        SceneOperations::Register<AdsManager>("ShowAppOpen", &AdsManager::ShowAppOpen);
        SceneOperations::Register<AdsManager>("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
        SceneOperations::Register<CameraDisplay>("StopCamera", &CameraDisplay::StopCamera);
        SceneOperations::Register<CameraDisplay>("PlayCamera", &CameraDisplay::PlayCamera);
        SceneOperations::Register<RandomNameSelector>("SelectRandomName", &RandomNameSelector::SelectRandomName);
        // Must match the spelling stored in scenes; changing the string would break the events
        // that use it.
        SceneOperations::Register<RandomComment>("SelectRandomConmment", &RandomComment::SelectRandomConmment);
        SceneOperations::Register<LightingSettings>("ApplyLightingSettings", &LightingSettings::ApplyLightingSettings);
    }
}
