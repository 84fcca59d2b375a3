#pragma once

#include "Engine/Serialization/Archive.h"

#include <utility>

namespace Veltrane::Runtime::Melee
{
    // A designer setting with an on-switch: the value is kept whether the switch is on or off, so
    // turning it back on restores what was typed.
    //
    // Stored fields: m_IsEnabled, m_Value.
    template <class T>
    class OptionalValue
    {
    public:
        OptionalValue() = default;
        OptionalValue(bool isEnabled, T value) : m_IsEnabled(isEnabled), m_Value(std::move(value)) {}

        bool IsEnabled() const { return m_IsEnabled; }
        const T& Value() const { return m_Value; }
        void SetEnabled(bool isEnabled) { m_IsEnabled = isEnabled; }
        void SetValue(T value) { m_Value = std::move(value); }

        void Serialize(Engine::Archive& ar)
        {
            ar("m_IsEnabled", m_IsEnabled);
            ar("m_Value", m_Value);
        }

    private:
        bool m_IsEnabled = false;
        T m_Value{};
    };
}
