/*
 * Fills a label at start with the version that the scene's DeviceInfo service reports, so a
 * version set after that does not show.
 */
#include "AppShell/VersionDisplay.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::AppShell
{
    void VersionDisplay::Serialize(Engine::Archive& ar) { ar("versionText", versionText); }

    void VersionDisplay::Start()
    {
        Engine::TextLabel* label = versionText.Get();
        // Covers an unset reference as well as a label that is no longer alive.
        if (!label || !label->IsAlive())
        {
            Engine::Log::Error(MISSING_LABEL_ERROR);
            return;
        }
        label->SetText("Version " + GetScene().Service<Engine::DeviceInfo>().AppVersion());
    }
}
