#pragma once

#include "Framework/Common/ICancellable.h"

namespace Veltrane::Runtime::Melee
{
    // The cancellation flag of one attack: false when made, set once the skill stops. The running
    // sequence polls it and ends, as a normal completion, at its next check.
    class CancelMeleeSequence : public Common::ICancellable
    {
    public:
        bool IsCancelled() const override { return m_IsCancelled; }
        void SetIsCancelled(bool isCancelled) { m_IsCancelled = isCancelled; }

    private:
        bool m_IsCancelled = false;
    };
}
