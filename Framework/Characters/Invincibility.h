#pragma once

namespace Veltrane::Runtime::Characters
{
    class Character;

    // A window during which blows reach the character but do nothing. Set opens it on the character's
    // clock; the combat update, which runs once per late frame after the stances, closes it once
    // `duration` seconds have passed, so the stances of that frame still see it open.
    class Invincibility
    {
    public:
        explicit Invincibility(Character& character) : m_Character(&character) {}
        Invincibility(const Invincibility&) = delete;
        Invincibility& operator=(const Invincibility&) = delete;

        // Opens (or reopens) the window from now. A duration of 0 or less closes it at the next
        // combat update.
        void Set(float duration);
        bool IsInvincible() const { return m_IsInvincible; }
        // When the window opened and how long it lasts.
        float StartTime() const { return m_StartTime; }
        float Duration() const { return m_Duration; }

        // Called by the combat update.
        void Update();

    private:
        // The owner; the window lives and dies inside it.
        Character* m_Character;
        bool m_IsInvincible = false;
        float m_StartTime = 0.0f;
        float m_Duration = 0.0f;
    };
}
