/*
 * Renders a camera at a size that follows a gradually changing scale. Each frame Update takes a
 * target from the graphics memory size, moves the scale towards it by the frame's time, and has
 * UpdateRenderTexture replace the texture if the size differs. Start makes the first texture at
 * the reference size. Without a live camera the scale stands still and no texture is made.
 */
#include "AppShell/CameraResolutionScaler.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Numeric.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Time/Time.h"

namespace Veltrane::Runtime::AppShell
{
    void CameraResolutionScaler::Serialize(Engine::Archive& ar)
    {
        m_Scale.Serialize(ar);
        ar("targetCamera", targetCamera);
    }

    Engine::Camera* CameraResolutionScaler::CameraOrError()
    {
        Engine::Camera* camera = targetCamera.Get();
        if (camera && camera->IsAlive()) return camera;
        // Update comes here every frame, so the flag keeps a missing camera from filling the log.
        if (!m_MissingCameraLogged)
        {
            m_MissingCameraLogged = true;
            Engine::Log::Error("CameraResolutionScaler on '" + GetGameObject().Path() +
                               "': targetCamera is not assigned; the render scale is not applied.");
        }
        return nullptr;
    }

    void CameraResolutionScaler::Start()
    {
        // Set before the camera check, so the frame rate applies even when no camera is assigned.
        GetScene().Service<Engine::DeviceInfo>().SetTargetFrameRate(m_Scale.targetFPS);
        if (!CameraOrError()) return;
        UpdateRenderTexture(0, 0);
    }

    void CameraResolutionScaler::Update()
    {
        if (!CameraOrError()) return;
        const float target = m_Scale.Target(GetScene().Service<Engine::DeviceInfo>().GraphicsMemorySize());
        m_Scale.Approach(target, Engine::Time::DeltaTime());
        const int32_t width = m_Scale.ScaledWidth();
        const int32_t height = m_Scale.ScaledHeight();
        // Sizes are compared in whole pixels, so a scale step too small to change either one keeps
        // the current texture.
        if (!renderTexture || width != renderTexture->Width() || height != renderTexture->Height())
            UpdateRenderTexture(width, height);
    }

    void CameraResolutionScaler::UpdateRenderTexture(int32_t width, int32_t height)
    {
        // A zero in either place selects the reference size for both: 0 by 540 does not keep the
        // 540. Start passes 0, 0 for this purpose.
        if (width == 0 || height == 0)
        {
            width = Engine::SaturateToInt32(m_Scale.referenceResolution.x);
            height = Engine::SaturateToInt32(m_Scale.referenceResolution.y);
        }
        if (renderTexture) renderTexture->Release();
        renderTexture = GetScene().Service<Engine::RenderTextures>().Create(width, height, DEPTH_BITS);
        if (Engine::Camera* camera = CameraOrError()) camera->SetTargetTexture(renderTexture);
    }

    void CameraResolutionScaler::OnDestroy()
    {
        if (renderTexture) renderTexture->Release();
    }
}
