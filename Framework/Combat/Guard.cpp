/*
 * Raises and lowers a character's guard, changing the guard's own state before calling the
 * shield's hook, so either hook sees the new state.
 */
#include "Framework/Combat/Guard.h"

#include "Framework/Characters/Character.h"

#include <utility>

namespace Veltrane::Runtime::Characters
{
    bool Guard::Raise()
    {
        if (m_IsRaised || m_Character->Busy().AnyBusy()) return false;
        m_IsRaised = true;
        m_RaiseTime = m_Character->Time();
        m_Shield = m_Character->Combat().GetShield();
        if (m_Shield) m_Shield->OnRaise(*m_Character);
        return true;
    }

    bool Guard::Lower()
    {
        if (!m_IsRaised) return false;
        m_IsRaised = false;
        m_RaiseTime = -1.0f;
        // The local pointer holds the shield through OnLower, after the guard has let go of it.
        std::shared_ptr<IShield> shield = std::move(m_Shield);
        m_Shield.reset();
        if (shield) shield->OnLower(*m_Character);
        return true;
    }
}
