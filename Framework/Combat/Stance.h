#pragma once

#include "Engine/Core/IdString.h"

namespace Veltrane::Runtime::Characters
{
    class Character;

    // A combat mode that a character carries (the melee stance, say). The combat component creates
    // a stance the first time it is requested for a character, enables it with the character and
    // keeps it for the character's life, calling OnUpdate once per late frame from the combat update.
    //
    // A stance class names its identifier in a static member `ID` (an Engine::IdString) that its Id()
    // answers; the combat component's table is keyed by it.
    //
    // Hooks in slot order: Id, GetCharacter, SetCharacter, OnEnable, OnDisable, OnUpdate. The base's
    // OnEnable marks the stance enabled and remembers the character; its OnDisable marks it disabled.
    // Overrides that keep the base's bookkeeping call them.
    class TStance
    {
    public:
        TStance() = default;
        TStance(const TStance&) = delete;
        TStance& operator=(const TStance&) = delete;
        virtual ~TStance() = default;

        virtual Engine::IdString Id() const = 0;

        virtual Character* GetCharacter() const { return m_Character; }
        virtual void SetCharacter(Character* character) { m_Character = character; }

        virtual void OnEnable(Character& character)
        {
            m_IsEnabled = true;
            m_Character = &character;
        }
        virtual void OnDisable(Character&) { m_IsEnabled = false; }
        virtual void OnUpdate() {}

        bool IsEnabled() const { return m_IsEnabled; }

    private:
        // The character that holds the stance, which owns it: the stance never outlives it.
        Character* m_Character = nullptr;
        bool m_IsEnabled = false;
    };
}
