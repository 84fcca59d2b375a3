#pragma once

#include "Melee/Runtime/Classes/Stance/InputControl.h"
#include "Melee/Runtime/Classes/Stance/MeleeKey.h"

#include "Engine/Events/Event.h"

#include <cstdint>

namespace Veltrane::Runtime::Melee
{
    class MeleeStance;

    // The input buffer of a melee stance: one charge and one execute channel, each holding at most
    // one pending press for the buffer window. The melee input instructions and the charge state's
    // automatic release press; the attack states consume.
    //
    // EventInputCharge and EventInputExecute fire when a press is made, EventUseCharge and
    // EventUseExecute when one is consumed (the stance turns the latter into its own input events).
    class Input
    {
    public:
        static constexpr float BUFFER_WINDOW = 0.5f;

        explicit Input(MeleeStance& stance);
        Input(const Input&) = delete;
        Input& operator=(const Input&) = delete;

        void InputCharge(MeleeKey key);
        void InputExecute(MeleeKey key);

        // Consumes the pending charge press; raises EventUseCharge when there was one.
        bool ConsumeCharge();
        // Consumes the pending execute press. `chargeDuration` is the time since the charge press was
        // consumed (now + 1 when none was since the last Cancel), or -1 when nothing was pending.
        bool ConsumeExecute(float& chargeDuration);
        // Clears the charge channel, then the execute channel.
        void Cancel();

        // The consumed key of each channel.
        MeleeKey ChargeKey() const { return m_InputCharge.ConsumeKey(); }
        MeleeKey ExecuteKey() const { return m_InputExecute.ConsumeKey(); }
        int32_t ChargeActiveFrame() const { return m_InputCharge.ActiveFrame(); }
        int32_t ExecuteActiveFrame() const { return m_InputExecute.ActiveFrame(); }
        float TimeBetweenExecutions() const { return m_InputExecute.ElapseBetweenInputs(); }
        bool HasChargeInQueue() const { return m_InputCharge.HasInQueue(); }
        bool HasExecuteInQueue() const { return m_InputExecute.HasInQueue(); }

        float BufferWindow() const { return m_BufferWindow; }
        void SetBufferWindow(float seconds) { m_BufferWindow = seconds; }

        MeleeStance& Stance() const { return *m_MeleeStance; }
        const InputControl& ChargeControl() const { return m_InputCharge; }
        const InputControl& ExecuteControl() const { return m_InputExecute; }

        Engine::Event<MeleeKey> EventInputCharge;
        Engine::Event<MeleeKey> EventInputExecute;
        Engine::Event<MeleeKey> EventUseCharge;
        Engine::Event<MeleeKey> EventUseExecute;

    private:
        // The owner: the buffer lives and dies inside its stance.
        MeleeStance* m_MeleeStance;
        InputControl m_InputCharge;
        InputControl m_InputExecute;
        float m_BufferWindow = BUFFER_WINDOW;
    };
}
