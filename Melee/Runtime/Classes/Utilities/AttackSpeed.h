/*
 * Holds one speed multiplier per phase as a constexpr value with no setters, stored without a
 * range check.
 */
#pragma once

namespace Veltrane::Runtime::Melee
{
    // Playback-speed multipliers of the three phases of an attack; 1 is the animation's own pace.
    class AttackSpeed
    {
    public:
        constexpr AttackSpeed() = default;
        constexpr AttackSpeed(float anticipation, float strike, float recovery)
            : m_Anticipation(anticipation), m_Strike(strike), m_Recovery(recovery)
        {
        }

        constexpr float Anticipation() const { return m_Anticipation; }
        constexpr float Strike() const { return m_Strike; }
        constexpr float Recovery() const { return m_Recovery; }

        friend constexpr bool operator==(const AttackSpeed&, const AttackSpeed&) = default;

    private:
        // The defaults are 1 rather than 0, so a default-constructed value leaves each phase at
        // the animation's own pace.
        float m_Anticipation = 1.0f;
        float m_Strike = 1.0f;
        float m_Recovery = 1.0f;
    };
}
