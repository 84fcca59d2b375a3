#pragma once

#include "Framework/VisualScripting/Instruction.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertySetters.h"

#include "Engine/Tasks/Task.h"

#include <cstdint>

namespace Engine
{
    class Archive;
}

// Casts a ray from the main camera along its forward axis (the centre of the screen), up to 1000
// units against m_layerMask, and stores the point hit in m_Position; a miss, or no main camera,
// stores nothing. Completes at once. (The lower-case first letter is the stored class name.)
//
// Stored fields, after the instruction's: m_layerMask (default -1, every layer) and m_Position
// (default the setter that stores nothing).
class instructionLayerRaycastScreenCenter : public Veltrane::Runtime::VisualScripting::Instruction
{
public:
    static constexpr float MAX_DISTANCE = 1000.0f;

    instructionLayerRaycastScreenCenter() = default;
    instructionLayerRaycastScreenCenter(int32_t layerMask, Veltrane::Runtime::Common::PropertySetPosition position)
        : m_layerMask(layerMask), m_Position(std::move(position))
    {
    }

    Engine::Task Run(Veltrane::Runtime::Common::Args args) override;
    void Serialize(Engine::Archive& ar) override;

private:
    int32_t m_layerMask = -1;
    Veltrane::Runtime::Common::PropertySetPosition m_Position;
};
