#pragma once

#include "Engine/Core/Math.h"

#include <cstdint>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::AppShell
{
    // The settings and the steering the two resolution scalers share: a 60 frames-per-second target and
    // a render scale that moves toward a target set by the device's graphics memory.
    struct ResolutionScale
    {
        // Graphics memory, in megabytes, at which a device gets the highest scale.
        static constexpr int32_t REFERENCE_GRAPHICS_MEMORY = 4096;

        int32_t targetFPS = 60;
        float minScaleFactor = 0.5f;
        float maxScaleFactor = 1.0f;
        float scaleFactorChangeRate = 0.1f;
        Engine::Vector2 referenceResolution{1920.0f, 1080.0f};
        float currentScaleFactor = 1.0f;

        // Stored fields under their own names; refuses a reference size below 1 pixel and negative
        // scale factors.
        void Serialize(Engine::Archive& ar);

        // The scale the device's graphics memory calls for.
        float Target(int32_t graphicsMemory) const;
        // Moves currentScaleFactor toward the target by the fraction rate x frame time, clamped to [0, 1].
        void Approach(float target, float frameTime);
        // The reference size at the current scale, each side rounded half to even.
        int32_t ScaledWidth() const;
        int32_t ScaledHeight() const;
    };
}
