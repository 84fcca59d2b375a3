/*
 * Holds the arithmetic of the render scale: Target turns graphics memory into a scale, Approach
 * eases currentScaleFactor toward it, and the scaled sizes follow from that factor. The current
 * factor is not stored, so loading leaves it as it was, 1 for a new object.
 */
#include "AppShell/ResolutionScale.h"

#include "Engine/Core/Numeric.h"
#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>


namespace Veltrane::Runtime::AppShell
{
    void ResolutionScale::Serialize(Engine::Archive& ar)
    {
        ar("targetFPS", targetFPS);
        ar("minScaleFactor", minScaleFactor);
        ar("maxScaleFactor", maxScaleFactor);
        ar("scaleFactorChangeRate", scaleFactorChangeRate);
        ar("referenceResolution", referenceResolution);
        // Written as a negated positive test so that NaN, which fails each comparison, is refused
        // too.
        if (ar.IsReading() && !(referenceResolution.x >= 1.0f && referenceResolution.y >= 1.0f &&
                                referenceResolution.x <= 65536.0f && referenceResolution.y <= 65536.0f))
            ar.Fail(fmt::format("referenceResolution: expected a size from 1 to 65536 pixels a side, got {}x{}",
                                referenceResolution.x, referenceResolution.y));
        // A negative scale would ask for a negative texture; a scale of 0 gives the reference size instead.
        if (ar.IsReading() && !(minScaleFactor >= 0.0f && maxScaleFactor >= 0.0f))
            ar.Fail(fmt::format("minScaleFactor, maxScaleFactor: expected scales of 0 or more, got {} and {}",
                                minScaleFactor, maxScaleFactor));
    }

    float ResolutionScale::Target(int32_t graphicsMemory) const
    {
        const float ratio = Engine::Math::Clamp01(static_cast<float>(graphicsMemory) / static_cast<float>(REFERENCE_GRAPHICS_MEMORY));
        // With the default factors, 2048 MB gives a ratio of 0.5 and a scale of 0.75; 4096 MB or
        // more gives 1.
        return minScaleFactor + (maxScaleFactor - minScaleFactor) * ratio;
    }

    void ResolutionScale::Approach(float target, float frameTime)
    {
        // At rate 0.1 a frame of 0.5 s closes 5% of the gap. The upper clamp keeps a very long
        // frame from overshooting the target.
        const float fraction = Engine::Math::Clamp01(scaleFactorChangeRate * frameTime);
        currentScaleFactor += (target - currentScaleFactor) * fraction;
    }

    int32_t ResolutionScale::ScaledWidth() const
    {
        return Engine::SaturateToInt32(Engine::RoundToEven(referenceResolution.x * currentScaleFactor));
    }

    int32_t ResolutionScale::ScaledHeight() const
    {
        return Engine::SaturateToInt32(Engine::RoundToEven(referenceResolution.y * currentScaleFactor));
    }
}
