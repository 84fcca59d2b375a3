/*
 * Keeps one flag per limb and sends each single-limb access through Index, which turns the enum
 * into a checked array position.
 */
#include "Framework/Characters/BusyLimbs.h"

#include "Engine/Core/Errors.h"

#include <algorithm>

namespace Veltrane::Runtime::Characters
{
    size_t BusyLimbs::Index(Limb limb)
    {
        const auto index = static_cast<int32_t>(limb);
        // Checked while still signed, so a value of -1 is refused instead of becoming a huge
        // size_t.
        if (index < 0 || index >= static_cast<int32_t>(LIMB_COUNT)) throw Engine::ArgumentOutOfRange("limb");
        return static_cast<size_t>(index);
    }

    bool BusyLimbs::IsBusy(Limb limb) const { return m_Busy[Index(limb)]; }
    void BusyLimbs::SetBusy(Limb limb, bool busy) { m_Busy[Index(limb)] = busy; }
    bool BusyLimbs::AnyBusy() const { return std::any_of(m_Busy.begin(), m_Busy.end(), [](bool busy) { return busy; }); }
}
