#pragma once

#include "Framework/Input/InputSlotVector2.h"

#include "Engine/Scene/Component.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Characters
{
    // Moves the player's character from a 2D input slot, relative to the main camera: the input's y
    // pushes along the camera's forward axis flattened on the ground, its x along the camera's right
    // axis. Each update reads the slot once, sets the character's input direction (at most 1 long)
    // and steps the character by it times the speed. The slot is started when the movement starts and
    // disposed with it.
    //
    // Stored fields: m_InputMove (the primary motion input), m_Speed (metres per second, 4).
    class PlayerMovement final : public Engine::Component
    {
    public:
        const Common::InputSlotVector2& InputMove() const { return m_InputMove; }
        void SetInputMove(Common::InputSlotVector2 slot) { m_InputMove = std::move(slot); }
        float Speed() const { return m_Speed; }
        void SetSpeed(float speed) { m_Speed = speed; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Start() override;
        void Update() override;
        void OnDestroy() override;

    private:
        Common::InputSlotVector2 m_InputMove = Common::InputSlotVector2::MotionPrimary();
        float m_Speed = 4.0f;
    };
}
