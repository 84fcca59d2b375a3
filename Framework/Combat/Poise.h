#pragma once

namespace Veltrane::Runtime::Characters
{
    // Armour against being staggered. An attack resets it to its poise armour; a blow taken while
    // attacking damages it, and the blow that empties it (leaves it at 0 or below) breaks it: the
    // value then stays at 0 and the character reacts.
    class Poise
    {
    public:
        float Current() const { return m_Current; }
        void Reset(float value) { m_Current = value; }

        // Answers whether the damage broke the poise.
        bool Damage(float amount)
        {
            m_Current -= amount;
            if (m_Current > 0.0f) return false;
            m_Current = 0.0f;
            return true;
        }

    private:
        float m_Current = 0.0f;
    };
}
