#pragma once

#include "Engine/Rendering/Material.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine
{
    class MaterialPropertyBlock;

    enum class ShadowCastingMode : int32_t
    {
        Off = 0,
        On = 1,
    };

    enum class ProbeUsage : int32_t
    {
        Off = 0,
        On = 1,
    };

    enum class MotionVectorMode : int32_t
    {
        Camera = 0,
        Object = 1,
        ForceNoMotion = 2,
    };

    // An axis-aligned box in world space.
    struct Bounds
    {
        Vector3 Center{0.0f};
        Vector3 Size{0.0f};
    };

    // How a direct draw is rendered. The defaults are the engine's for a draw with no renderer:
    // layer 0, the default rendering layer mask, every camera, no shadows, no probes, motion
    // vectors from the camera only, no bounds, no material and no override block.
    struct RenderParams
    {
        static constexpr uint32_t DEFAULT_RENDERING_LAYER_MASK = 1;

        int32_t Layer = 0;
        uint32_t RenderingLayerMask = DEFAULT_RENDERING_LAYER_MASK;
        // Null: every camera.
        const void* Camera = nullptr;
        ShadowCastingMode ShadowCasting = ShadowCastingMode::Off;
        bool ReceiveShadows = false;
        ProbeUsage LightProbes = ProbeUsage::Off;
        ProbeUsage ReflectionProbes = ProbeUsage::Off;
        MotionVectorMode MotionVectors = MotionVectorMode::Camera;
        std::optional<Bounds> WorldBounds;
        std::shared_ptr<Engine::Material> Material;
        // Not owned: the block lives with whoever draws.
        const MaterialPropertyBlock* PropertyBlock = nullptr;
    };
}
