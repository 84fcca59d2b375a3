#pragma once

#include "AppShell/ResolutionScale.h"

#include "Engine/Scene/Component.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::AppShell
{
    // Sets the target frame rate and, every frame, the screen resolution at the render scale.
    //
    // Stored fields: targetFPS, minScaleFactor, maxScaleFactor, scaleFactorChangeRate,
    // referenceResolution (see ResolutionScale).
    class DynamicResolutionScaler final : public Engine::Component
    {
    public:
        ResolutionScale& Scale() { return m_Scale; }
        const ResolutionScale& Scale() const { return m_Scale; }

        void Serialize(Engine::Archive& ar) override { m_Scale.Serialize(ar); }

    protected:
        void Start() override;
        void Update() override;

    private:
        ResolutionScale m_Scale;
    };
}
