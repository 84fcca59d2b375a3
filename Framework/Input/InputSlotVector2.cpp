/*
 * Runs an owned input value through a one-way life: fresh, started, disposed. The state guards let
 * repeated startup or dispose calls pass without reaching the value twice, and updates reach it
 * only while started.
 */
#include "Framework/Input/InputSlotVector2.h"

#include "Framework/Input/InputValuesMotion.h"

#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Common
{
    InputSlotVector2::InputSlotVector2() : m_Input(std::make_unique<InputValueVector2None>()) {}

    InputSlotVector2::InputSlotVector2(std::unique_ptr<TInputValueVector2> input)
        : m_Input(input ? std::move(input) : std::make_unique<InputValueVector2None>())
    {
    }

    InputSlotVector2& InputSlotVector2::operator=(InputSlotVector2&& other) noexcept
    {
        if (this != &other)
        {
            // The old value must be disposed before its pointer is replaced, or a started value
            // would be destroyed without its OnDispose.
            OnDispose();
            m_Input = std::move(other.m_Input);
            m_State = other.m_State;
            // The source has given up its value, so marking it disposed makes its later calls do
            // nothing and its reads answer zero.
            other.m_State = State::Disposed;
        }
        return *this;
    }

    // A slot that was started and never disposed lets its value go now.
    InputSlotVector2::~InputSlotVector2() { OnDispose(); }

    InputSlotVector2 InputSlotVector2::MotionPrimary() { return InputSlotVector2(std::make_unique<InputValueVector2MotionPrimary>()); }
    InputSlotVector2 InputSlotVector2::MotionSecondary() { return InputSlotVector2(std::make_unique<InputValueVector2MotionSecondary>()); }

    void InputSlotVector2::OnStartup()
    {
        if (m_State != State::Fresh) return;
        // Set before the call, so a nested startup returns at the guard.
        m_State = State::Started;
        m_Input->OnStartup();
    }

    void InputSlotVector2::OnUpdate()
    {
        if (m_State == State::Started) m_Input->OnUpdate();
    }

    Engine::Vector2 InputSlotVector2::Read() const
    {
        return m_State == State::Disposed || !m_Input ? Engine::Vector2{0.0f} : m_Input->Read();
    }

    void InputSlotVector2::OnDispose()
    {
        // A fresh slot stays fresh here and can still be started. The null test covers a slot
        // emptied by the move constructor, which keeps its started state.
        if (m_State != State::Started || !m_Input) return;
        m_State = State::Disposed;
        m_Input->OnDispose();
    }

    void InputSlotVector2::Serialize(Engine::Archive& ar)
    {
        ar("m_Input", m_Input);
        if (ar.IsReading() && !m_Input) ar.Fail("an input slot needs a value (\"m_Input\" with a \"$type\")");
    }
}
