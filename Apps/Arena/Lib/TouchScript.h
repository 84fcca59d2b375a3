#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Serialization/Enum.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Cameras
{
    class ShotCamera;
}

namespace Veltrane::Runtime::Common
{
    class TouchStick;
}

namespace Arena
{
    // The scene's scripted touchscreen: at awake it attaches a touchscreen to the scene (the screen's size
    // is the device's), and it plays its timeline of finger changes, each in the first update at or
    // after its time (game time), so that the next frame's input phase applies it. Each change is
    // recorded ("touch").
    //
    // Stored fields: m_Slots (10), m_Timeline ({m_Time, m_Slot, m_Finger ("Down", "Move" or "Up"),
    // m_Position (pixels, origin lower left)}, in order of time).
    class TouchscreenScript final : public Engine::Component
    {
    public:
        enum class Finger : int32_t
        {
            Down = 0,
            Move = 1,
            Up = 2,
        };
        friend VELTRANE_ENUM(Finger, {{Finger::Down, "Down"}, {Finger::Move, "Move"}, {Finger::Up, "Up"}})

        struct Entry
        {
            float m_Time = 0.0f;
            int32_t m_Slot = 0;
            Finger m_Finger = Finger::Down;
            Engine::Vector2 m_Position{0.0f};

            void Serialize(Engine::Archive& ar);
        };

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Awake() override;
        void Update() override;

    private:
        int32_t m_Slots = 10;
        std::vector<Entry> m_Timeline;
        size_t m_Next = 0;
    };

    // Writes what the touch controls do into the scene's records ("touch"): each on-screen stick's value
    // when it changes (to two decimals), and, at most every tenth frame, the soft-lock camera's orbit
    // angles and distance and the player's position when they changed. Runs after the camera (order 2).
    //
    // Stored fields: m_Shot (the shot camera to watch), m_Player (the object to follow).
    class TouchTrace final : public Engine::Component
    {
    public:
        int32_t ExecutionOrder() const override { return 2; }
        void Serialize(Engine::Archive& ar) override;

    protected:
        void Start() override;
        void LateUpdate() override;

    private:
        struct Watched
        {
            Engine::Ref<Veltrane::Runtime::Common::TouchStick> Stick;
            std::string Last;
        };

        Engine::Ref<Veltrane::Runtime::Cameras::ShotCamera> m_Shot;
        Engine::Ref<Engine::GameObject> m_Player;
        std::vector<Watched> m_Sticks;
        std::string m_LastCamera;
        std::string m_LastPlayer;
    };

    // An on-screen button's receiver: its operation "Press" runs the trigger on its object (self and
    // target the object).
    class TriggerButton final : public Engine::Component
    {
    public:
        void Press();
    };

    // Runs the trigger on its object in every update (for instructions that handle one frame per run).
    class TriggerPulse final : public Engine::Component
    {
    protected:
        void Update() override;
    };
}
