#pragma once

#include "Melee/Runtime/Classes/Stance/MeleeKey.h"

#include <cstdint>

namespace Veltrane::Runtime::Melee
{
    class Input;
    class MeleeStance;

    // A key slot of the input buffer. Unset keeps the last value, which the buffer's consumed-key
    // accessors go on answering.
    class Key
    {
    public:
        bool HasKey() const { return m_HasKey; }
        MeleeKey Value() const { return m_Value; }

        void Set(MeleeKey key)
        {
            m_Value = key;
            m_HasKey = true;
        }
        void Unset() { m_HasKey = false; }

    private:
        bool m_HasKey = false;
        MeleeKey m_Value = MeleeKey::A;
    };

    // One channel of the input buffer (charge or execute): at most one pending press, the newest
    // winning, and the press consumed last with its time and frame.
    //
    // Times are on the stance character's clock; -1 stands for none. A pending press older than the
    // buffer window is not removed, only never read: every reader asks HasInQueue first.
    class InputControl
    {
    public:
        InputControl(MeleeStance& stance, Melee::Input& input) : m_MeleeStance(&stance), m_Input(&input) {}
        InputControl(const InputControl&) = delete;
        InputControl& operator=(const InputControl&) = delete;

        // Makes `key` the pending press.
        void Input(MeleeKey key);
        // Takes the pending press, whatever its age; false when there is none.
        bool Consume();
        // Forgets the pending and the consumed press and both times; the frame and the elapse stay.
        void Cancel();

        // A press is pending and no older than the buffer window (a press exactly one window old counts).
        bool HasInQueue() const;

        const Key& InputKey() const { return m_InputKey; }
        MeleeKey ConsumeKey() const { return m_ConsumeKey.Value(); }
        bool HasConsumeKey() const { return m_ConsumeKey.HasKey(); }
        float InputTime() const { return m_InputTime; }
        // -1 when nothing was consumed since the last Cancel.
        float ConsumeTime() const { return m_ConsumeTime < 0.0f ? -1.0f : m_ConsumeTime; }
        // The frame counter at the last consumption; -1 before the first.
        int32_t ActiveFrame() const { return m_ActiveFrame; }
        // Seconds between the last press and the one before it (now + 1 for a first press).
        float ElapseBetweenInputs() const { return m_ElapseBetweenInputs; }

    private:
        float Now() const;

        // The owners: the channel lives and dies inside the input of this stance.
        MeleeStance* m_MeleeStance;
        Melee::Input* m_Input;

        Key m_InputKey;
        Key m_ConsumeKey;
        float m_InputTime = -1.0f;
        float m_ConsumeTime = -1.0f;
        int32_t m_ActiveFrame = -1;
        float m_ElapseBetweenInputs = -1.0f;
    };
}
