/*
 * Steps the render scale each frame towards a target taken from the graphics memory size and
 * applies the result to the screen itself, with no texture between.
 */
#include "AppShell/DynamicResolutionScaler.h"

#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"

namespace Veltrane::Runtime::AppShell
{
    void DynamicResolutionScaler::Start() { GetScene().Service<Engine::DeviceInfo>().SetTargetFrameRate(m_Scale.targetFPS); }

    void DynamicResolutionScaler::Update()
    {
        Engine::Scene& scene = GetScene();
        // The step comes first, so the width and height below are read after this frame's change.
        m_Scale.Approach(m_Scale.Target(scene.Service<Engine::DeviceInfo>().GraphicsMemorySize()), Engine::Time::DeltaTime());
        // Asked every frame, changed or not.
        scene.Service<Engine::Screen>().SetResolution(m_Scale.ScaledWidth(), m_Scale.ScaledHeight(), true);
    }
}
