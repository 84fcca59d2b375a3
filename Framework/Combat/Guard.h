#pragma once

#include "Framework/Combat/Shield.h"

#include <memory>

namespace Veltrane::Runtime::Characters
{
    class Character;

    // The character's raised guard. Raising is refused while it is raised or while any limb is busy
    // (an attack or a reaction holds them); it stamps the raise time on the character's clock and
    // calls the raise hook of the shield in use (without a shield it still rises, and blows then find
    // nothing to judge them). Lowering does something only while it is raised; it
    // calls the lower hook of the shield the guard was raised with, so the pose that was started is
    // the one stopped even when the weapons changed in between.
    class Guard
    {
    public:
        explicit Guard(Character& character) : m_Character(&character) {}
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

        bool IsRaised() const { return m_IsRaised; }
        // When it was raised; -1 while it is not.
        float RaiseTime() const { return m_RaiseTime; }
        // The shield it was raised with, or null.
        const std::shared_ptr<IShield>& Shield() const { return m_Shield; }

        // Each answers whether it changed the guard.
        bool Raise();
        bool Lower();

    private:
        // The owner; the guard lives and dies inside it.
        Character* m_Character;
        bool m_IsRaised = false;
        float m_RaiseTime = -1.0f;
        std::shared_ptr<IShield> m_Shield;
    };
}
