#pragma once

#include "AppShell/ResolutionScale.h"

#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

#include <cstdint>
#include <memory>

namespace Engine
{
    class Archive;
    class RenderTexture;
}

namespace Veltrane::Runtime::AppShell
{
    // Sets the target frame rate and renders a camera into a texture whose size follows the render
    // scale; the texture is made again whenever the rounded size changes.
    //
    // Stored fields: targetFPS, minScaleFactor, maxScaleFactor, scaleFactorChangeRate,
    // referenceResolution (see ResolutionScale) and targetCamera (camera; must be set: without it the
    // scaler logs an error once and leaves rendering alone).
    class CameraResolutionScaler final : public Engine::Component
    {
    public:
        static constexpr int32_t DEPTH_BITS = 24;

        Engine::Ref<Engine::Camera> targetCamera;

        ResolutionScale& Scale() { return m_Scale; }
        const ResolutionScale& Scale() const { return m_Scale; }
        const std::shared_ptr<Engine::RenderTexture>& RenderTexture() const { return renderTexture; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Start() override;
        void Update() override;
        void OnDestroy() override;

    private:
        // The camera, or null after logging (once) that there is none.
        Engine::Camera* CameraOrError();
        void UpdateRenderTexture(int32_t width, int32_t height);

        ResolutionScale m_Scale;
        std::shared_ptr<Engine::RenderTexture> renderTexture;
        bool m_MissingCameraLogged = false;
    };
}
