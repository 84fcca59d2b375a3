#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/LightingEnvironment.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::AppShell
{
    // A lighting preset the scene applies by calling ApplyLightingSettings. All fields are stored;
    // the inspector groups them under "Skybox Settings", "Directional Light Settings",
    // "Environment Lighting Settings" and "Fog Settings".
    class LightingSettings final : public Engine::Component
    {
    public:
        // Skybox Settings
        std::shared_ptr<Engine::Material> skyboxMaterial;
        // Directional Light Settings
        Engine::Color directionalLightColor{1.0f, 1.0f, 1.0f, 1.0f};
        Engine::Ref<Engine::Light> directionalLight;
        // Environment Lighting Settings
        Engine::Color skyColor{0.5f, 0.5f, 0.5f, 1.0f};
        Engine::Color equatorColor{0.5f, 0.5f, 0.5f, 1.0f};
        Engine::Color groundColor{0.5f, 0.5f, 0.5f, 1.0f};
        // Fog Settings
        bool enableFog = false;
        Engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
        Engine::FogMode fogMode = Engine::FogMode::Linear;
        float fogDensity = 0.01f;
        float fogStartDistance = 0.0f;
        float fogEndDistance = 300.0f;

        // A missing skybox or light skips its part; fog values are set only when fog is on.
        void ApplyLightingSettings();

        void Serialize(Engine::Archive& ar) override;
    };
}
