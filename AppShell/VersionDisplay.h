#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/TextLabel.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::AppShell
{
    // Writes "Version <application version>" into its label at start.
    //
    // Stored field: versionText (text label; must be set).
    class VersionDisplay final : public Engine::Component
    {
    public:
        static constexpr const char* MISSING_LABEL_ERROR = "Version Text is not assigned.";

        Engine::Ref<Engine::TextLabel> versionText;

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Start() override;
    };
}
