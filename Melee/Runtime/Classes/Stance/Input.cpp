/*
 * Keeps the newest charge press and the newest execute press with their times until an attack
 * state takes them. HasInQueue applies the buffer window but Consume does not, so a press's age
 * has to be checked before it is consumed. Events fire after the channel has changed, so a handler
 * already sees the new state.
 */
#include "Melee/Runtime/Classes/Stance/Input.h"

#include "Melee/Runtime/Classes/Stance/MeleeStance.h"

#include "Engine/Time/Time.h"

namespace Veltrane::Runtime::Melee
{
    float InputControl::Now() const { return m_MeleeStance->Now(); }

    void InputControl::Input(MeleeKey key)
    {
        m_InputKey.Set(key);
        const float now = Now();
        // After a Cancel the previous time is -1, so a first press reads now + 1.
        m_ElapseBetweenInputs = now - m_InputTime;
        m_InputTime = now;
    }

    bool InputControl::HasInQueue() const
    {
        // With a window of 0.5, a press made at 10.0 still counts at 10.5 but not at 10.75,
        // although HasKey stays true.
        return m_InputKey.HasKey() && Now() - m_InputTime <= m_Input->BufferWindow();
    }

    bool InputControl::Consume()
    {
        if (!m_InputKey.HasKey()) return false;
        m_InputKey.Unset();
        // Unset drops only the flag, so the value read here is still the key just taken.
        m_ConsumeKey.Set(m_InputKey.Value());
        m_ConsumeTime = Now();
        // Frame numbers are compared with the current frame truncated the same way.
        m_ActiveFrame = static_cast<int32_t>(Engine::Time::FrameCount());
        return true;
    }

    void InputControl::Cancel()
    {
        m_InputKey.Unset();
        m_ConsumeKey.Unset();
        m_InputTime = -1.0f;
        m_ConsumeTime = -1.0f;
    }

    Input::Input(MeleeStance& stance)
        : m_MeleeStance(&stance), m_InputCharge(stance, *this), m_InputExecute(stance, *this)
    {
    }

    void Input::InputCharge(MeleeKey key)
    {
        m_InputCharge.Input(key);
        EventInputCharge.Invoke(key);
    }

    void Input::InputExecute(MeleeKey key)
    {
        m_InputExecute.Input(key);
        EventInputExecute.Invoke(key);
    }

    bool Input::ConsumeCharge()
    {
        if (!m_InputCharge.Consume()) return false;
        EventUseCharge.Invoke(ChargeKey());
        return true;
    }

    bool Input::ConsumeExecute(float& chargeDuration)
    {
        if (!m_InputExecute.Consume())
        {
            chargeDuration = -1.0f;
            return false;
        }
        const float chargeTime = m_InputCharge.ConsumeTime();
        // A charge consumed at 12.0 and an execute at 12.75 give 0.75; without a consumed charge
        // the result is 13.75, distinct from the -1 of the failing path.
        chargeDuration = m_MeleeStance->Now() - (chargeTime >= 0.0f ? chargeTime : -1.0f);
        EventUseExecute.Invoke(ExecuteKey());
        return true;
    }

    void Input::Cancel()
    {
        m_InputCharge.Cancel();
        m_InputExecute.Cancel();
    }
}
