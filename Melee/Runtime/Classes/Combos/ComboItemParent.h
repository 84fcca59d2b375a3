#pragma once

#include "Melee/Runtime/Classes/Combos/MeleeMode.h"
#include "Melee/Runtime/Classes/Stance/MeleeKey.h"

namespace Veltrane::Runtime::Melee
{
    // The press of one ancestor of a combo item, for the editor's view of the path to it.
    class ComboItemParent
    {
    public:
        constexpr ComboItemParent(MeleeKey key, MeleeMode mode, MeleeExecute when) : m_Key(key), m_Mode(mode), m_When(when) {}

        constexpr MeleeKey Key() const { return m_Key; }
        constexpr MeleeMode Mode() const { return m_Mode; }
        constexpr MeleeExecute When() const { return m_When; }

        friend constexpr bool operator==(const ComboItemParent&, const ComboItemParent&) = default;

    private:
        MeleeKey m_Key;
        MeleeMode m_Mode;
        MeleeExecute m_When;
    };
}
