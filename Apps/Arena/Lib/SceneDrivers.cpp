/*
 * Makes the runner's own component classes known to the engine by name, and tells them apart from
 * the other classes. The name table and the registration calls are two separate lists of the same
 * names, so a new class has to be added to both. A name that is only registered would load from a
 * scene, yet IsSceneDriver would answer false for it.
 */
#include "Apps/Arena/Lib/SceneDrivers.h"

#include "Apps/Arena/Lib/DeviceScript.h"
#include "Apps/Arena/Lib/EventTimeline.h"
#include "Apps/Arena/Lib/MeleeInputScript.h"
#include "Apps/Arena/Lib/TouchScript.h"
#include "Engine/Scene/SceneEvent.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <algorithm>
#include <array>

namespace Arena
{
    namespace
    {
        // The array's size is part of its type, so it changes along with the list.
        constexpr std::array<std::string_view, 7> DRIVERS = {
            "DeviceScript", "EventTimeline", "MeleeInputScript", "TouchscreenScript",
            "TouchTrace",   "TriggerButton", "TriggerPulse",
        };
    }

    void RegisterSceneDrivers()
    {
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        registry.Register<DeviceScript, Engine::Component>("DeviceScript");
        registry.Register<EventTimeline, Engine::Component>("EventTimeline");
        registry.Register<MeleeInputScript, Engine::Component>("MeleeInputScript");
        registry.Register<TouchscreenScript, Engine::Component>("TouchscreenScript");
        registry.Register<TouchTrace, Engine::Component>("TouchTrace");
        registry.Register<TriggerButton, Engine::Component>("TriggerButton");
        registry.Register<TriggerPulse, Engine::Component>("TriggerPulse");
        Engine::SceneOperations::Register<TriggerButton>("Press", &TriggerButton::Press);
    }

    bool IsSceneDriver(std::string_view className)
    {
        // The match is exact and case-sensitive: "TouchTrace" is found, "touchTrace" is not.
        return std::find(DRIVERS.begin(), DRIVERS.end(), className) != DRIVERS.end();
    }
}
