#pragma once

#include "Framework/Common/Args.h"

#include "Engine/Events/Event.h"

#include <cstdint>

namespace Veltrane::Runtime::Characters
{
    class Character;

    // The character's dash. While its dodge window is open a blow that reaches the character is
    // dodged instead of judged: the strike calls OnDodge and nothing else happens to the character.
    //
    // The window is half open on the character's clock: SetDodge(d) at time t makes IsDodge() true
    // for t <= now < t + d, so a window of 0 never opens.
    class Dash
    {
    public:
        explicit Dash(Character& character) : m_Character(&character) {}
        Dash(const Dash&) = delete;
        Dash& operator=(const Dash&) = delete;

        bool IsDodge() const;
        void SetDodge(float duration);
        void CancelDodge() { m_DodgeEnd = m_DodgeStart; }

        // Performs a dodge against a blow (`args`: self the attacker, target the dodging object):
        // records it, raises EventDodge with the context, then starts the on-dodge runs of the equipped
        // weapons in their order, not awaited.
        void OnDodge(const Common::Args& args);
        int32_t DodgeCount() const { return m_DodgeCount; }

        Engine::Event<const Common::Args&> EventDodge;

    private:
        // The owner; the dash lives and dies inside it.
        Character* m_Character;
        float m_DodgeStart = 0.0f;
        float m_DodgeEnd = 0.0f;
        int32_t m_DodgeCount = 0;
    };
}
