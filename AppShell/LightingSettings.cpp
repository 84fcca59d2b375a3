/*
 * Copies a stored set of skybox, light, ambient and fog values into the scene's lighting
 * environment. Nothing is applied on load or at start: a changed field takes effect only at the
 * next call of ApplyLightingSettings.
 */
#include "AppShell/LightingSettings.h"

#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::AppShell
{
    void LightingSettings::Serialize(Engine::Archive& ar)
    {
        ar("skyboxMaterial", skyboxMaterial);
        ar("directionalLightColor", directionalLightColor);
        ar("directionalLight", directionalLight);
        ar("skyColor", skyColor);
        ar("equatorColor", equatorColor);
        ar("groundColor", groundColor);
        ar("enableFog", enableFog);
        ar("fogColor", fogColor);
        ar("fogMode", fogMode);
        ar("fogDensity", fogDensity);
        ar("fogStartDistance", fogStartDistance);
        ar("fogEndDistance", fogEndDistance);
    }

    void LightingSettings::ApplyLightingSettings()
    {
        Engine::LightingEnvironment& environment = GetScene().Service<Engine::LightingEnvironment>();
        // With no material set, the skybox already in the environment stays.
        if (skyboxMaterial) environment.SetSkybox(skyboxMaterial);
        // The reference may still lead to a light that has been destroyed, hence the second test.
        if (Engine::Light* light = directionalLight.Get(); light && light->IsAlive()) light->SetColor(directionalLightColor);
        environment.SetAmbientSkyColor(skyColor);
        environment.SetAmbientEquatorColor(equatorColor);
        environment.SetAmbientGroundColor(groundColor);
        environment.SetFog(enableFog);
        // Fog is switched off above before leaving, so a preset without fog ends an earlier one's
        // fog but leaves its colour, mode and distances in place.
        if (!enableFog) return;
        environment.SetFogColor(fogColor);
        environment.SetFogMode(fogMode);
        environment.SetFogDensity(fogDensity);
        environment.SetFogStartDistance(fogStartDistance);
        environment.SetFogEndDistance(fogEndDistance);
    }
}
