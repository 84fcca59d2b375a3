#pragma once

#include "Framework/Input/InputValueVector2.h"

#include "Engine/Core/Math.h"

#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Common
{
    // A 2D input slot: owns one input value, stored by its class ({"m_Input": {"$type": ...}}). The
    // owner starts it, updates and reads it once per update, and disposes it with itself. The value is
    // started and disposed at most once; once disposed it is not used again and reads answer (0, 0).
    class InputSlotVector2
    {
    public:
        // No input.
        InputSlotVector2();
        explicit InputSlotVector2(std::unique_ptr<TInputValueVector2> input);
        InputSlotVector2(InputSlotVector2&&) noexcept = default;
        InputSlotVector2& operator=(InputSlotVector2&&) noexcept;
        ~InputSlotVector2();

        // The framework's primary and secondary motion inputs (the on-screen sticks).
        static InputSlotVector2 MotionPrimary();
        static InputSlotVector2 MotionSecondary();

        void OnStartup();
        void OnUpdate();
        Engine::Vector2 Read() const;
        void OnDispose();

        bool Started() const { return m_State == State::Started; }
        bool Disposed() const { return m_State == State::Disposed; }
        const TInputValueVector2& Input() const { return *m_Input; }

        void Serialize(Engine::Archive& ar);

    private:
        std::unique_ptr<TInputValueVector2> m_Input;
        enum class State
        {
            Fresh,
            Started,
            Disposed,
        };
        State m_State = State::Fresh;
    };
}
