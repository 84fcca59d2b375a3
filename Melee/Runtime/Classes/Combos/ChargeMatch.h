#pragma once

#include <cstdint>

namespace Veltrane::Runtime::Melee
{
    // What a charge press matched: the combo item it started from and the charge item found (-1 for
    // none).
    class ChargeMatch
    {
    public:
        constexpr ChargeMatch(int32_t previousComboId, int32_t chargeId)
            : m_PreviousComboId(previousComboId), m_ChargeId(chargeId)
        {
        }

        constexpr int32_t PreviousComboId() const { return m_PreviousComboId; }
        constexpr int32_t ChargeId() const { return m_ChargeId; }

        friend constexpr bool operator==(const ChargeMatch&, const ChargeMatch&) = default;

    private:
        int32_t m_PreviousComboId;
        int32_t m_ChargeId;
    };
}
