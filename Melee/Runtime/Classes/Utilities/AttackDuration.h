#pragma once

namespace Veltrane::Runtime::Melee
{
    // Lengths of the three phases of an attack, in seconds.
    class AttackDuration
    {
    public:
        constexpr AttackDuration() = default;
        constexpr AttackDuration(float anticipation, float strike, float recovery)
            : m_Anticipation(anticipation), m_Strike(strike), m_Recovery(recovery)
        {
        }

        constexpr float Anticipation() const { return m_Anticipation; }
        constexpr float Strike() const { return m_Strike; }
        constexpr float Recovery() const { return m_Recovery; }
        // Added in phase order, so every caller gets the same rounding.
        constexpr float Total() const { return m_Anticipation + m_Strike + m_Recovery; }

        friend constexpr bool operator==(const AttackDuration&, const AttackDuration&) = default;

    private:
        float m_Anticipation = 0.0f;
        float m_Strike = 0.0f;
        float m_Recovery = 0.0f;
    };
}
