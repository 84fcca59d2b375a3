/*
 * Holds three phase shares as a plain constexpr value with no setters; the constructor stores them
 * as given, without checking that they add up to 1.
 */
#pragma once

namespace Veltrane::Runtime::Melee
{
    // Shares of an attack's normalised time (0 to 1) that its three phases take.
    class AttackRatio
    {
    public:
        constexpr AttackRatio() = default;
        constexpr AttackRatio(float anticipation, float strike, float recovery)
            : m_Anticipation(anticipation), m_Strike(strike), m_Recovery(recovery)
        {
        }

        constexpr float Anticipation() const { return m_Anticipation; }
        constexpr float Strike() const { return m_Strike; }
        constexpr float Recovery() const { return m_Recovery; }

        // Compares the floats exactly, so shares that differ only by rounding are unequal.
        friend constexpr bool operator==(const AttackRatio&, const AttackRatio&) = default;

    private:
        float m_Anticipation = 0.0f;
        float m_Strike = 0.0f;
        float m_Recovery = 0.0f;
    };
}
