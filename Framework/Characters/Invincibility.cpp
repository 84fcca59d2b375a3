/*
 * Keeps a flag that Set raises and Update lowers, so IsInvincible can stay true past the duration
 * until Update next runs.
 */
#include "Framework/Characters/Invincibility.h"

#include "Framework/Characters/Character.h"

namespace Veltrane::Runtime::Characters
{
    void Invincibility::Set(float duration)
    {
        m_IsInvincible = true;
        m_StartTime = m_Character->Time();
        m_Duration = duration;
    }

    void Invincibility::Update()
    {
        if (m_IsInvincible && m_Character->Time() >= m_StartTime + m_Duration) m_IsInvincible = false;
    }
}
