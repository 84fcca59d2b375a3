#pragma once

#include "Melee/Runtime/Classes/Striker/StrikeOutput.h"

#include "Engine/Scene/Transform.h"

#include <cstdint>
#include <vector>

namespace Veltrane::Runtime::Melee
{
    // What a striker asks of its shape. The section is the transform that carries the shape; it is
    // resolved afresh by the striker for every call.
    class IStrikerShape
    {
    public:
        virtual ~IStrikerShape() = default;

        // Takes the section's pose as both the previous and the current pose and starts collecting.
        virtual void Start(const Engine::Transform& section) = 0;
        virtual void Stop(const Engine::Transform& section) = 0;
        // Sweeps from the last recorded pose to the section's pose now in `predictions` steps and
        // refills `results` (emptied first; its capacity is kept, so a warm list never allocates):
        // each overlapped object once, in order of first detection.
        virtual void Collect(const Engine::Transform& section, int32_t layerMask, int32_t predictions,
                             std::vector<StrikeOutput>& results) = 0;
    };
}
