/*
 * Holds one scene's skybox, three ambient colours and fog settings as values, each read through an
 * inline getter and changed through its own setter. The skybox and colour getters return
 * references into this object, so a held reference shows later changes and must not outlive the
 * environment. Material and Scene are only forward declared, so a caller that uses their members
 * includes their headers itself.
 */
#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
    class Material;
    class Scene;

    enum class FogMode : int32_t
    {
        Linear = 0,
        Exponential = 1,
        ExponentialSquared = 2,
    };
    VELTRANE_ENUM(FogMode, {{FogMode::Linear, "Linear"},
                            {FogMode::Exponential, "Exponential"},
                            {FogMode::ExponentialSquared, "ExponentialSquared"}})

    // "(r, g, b, a)" with up to three decimals, for records.
    std::string DescribeColor(const Color& color);

    // The scene's render environment, one service per scene: the skybox, the ambient colours of sky,
    // equator and ground, and the fog. Each setter that changes a value writes a "render" record.
    class LightingEnvironment
    {
    public:
        explicit LightingEnvironment(Scene& scene) : m_Scene(scene) {}

        const std::shared_ptr<Material>& Skybox() const { return m_Skybox; }
        void SetSkybox(std::shared_ptr<Material> material);

        const Color& AmbientSkyColor() const { return m_AmbientSky; }
        const Color& AmbientEquatorColor() const { return m_AmbientEquator; }
        const Color& AmbientGroundColor() const { return m_AmbientGround; }
        void SetAmbientSkyColor(const Color& color);
        void SetAmbientEquatorColor(const Color& color);
        void SetAmbientGroundColor(const Color& color);

        bool Fog() const { return m_Fog; }
        const Color& FogColor() const { return m_FogColor; }
        FogMode GetFogMode() const { return m_FogMode; }
        float FogDensity() const { return m_FogDensity; }
        float FogStartDistance() const { return m_FogStart; }
        float FogEndDistance() const { return m_FogEnd; }
        void SetFog(bool enabled);
        void SetFogColor(const Color& color);
        void SetFogMode(FogMode mode);
        void SetFogDensity(float density);
        void SetFogStartDistance(float distance);
        void SetFogEndDistance(float distance);

    private:
        void Record(const std::string& text);

        // A reference: the environment stays bound to one scene, cannot be assigned, and must not
        // outlive that scene.
        Scene& m_Scene;
        // Shared, so the material stays alive while it is set here; null until one is set.
        std::shared_ptr<Material> m_Skybox;
        Color m_AmbientSky{0.212f, 0.227f, 0.259f, 1.0f};
        Color m_AmbientEquator{0.114f, 0.125f, 0.133f, 1.0f};
        Color m_AmbientGround{0.047f, 0.043f, 0.035f, 1.0f};
        // Fog starts switched off, with its colour, mode, density and distances already filled in;
        // density and both distances are held side by side whatever the mode.
        bool m_Fog = false;
        Color m_FogColor{0.5f, 0.5f, 0.5f, 1.0f};
        FogMode m_FogMode = FogMode::ExponentialSquared;
        float m_FogDensity = 0.01f;
        float m_FogStart = 0.0f;
        float m_FogEnd = 300.0f;
    };
}
