#pragma once

#include "Behavior/Runtime/Classes/Data/IValue.h"

#include <cstdint>

namespace Veltrane::Runtime::Behavior
{
    // How often a repeat decorator's child has finished since the runtime data last restarted.
    class ValueBehaviorTreeCycles : public IValue
    {
    public:
        int32_t Cycles() const noexcept { return m_Cycles; }
        void Increase() noexcept { ++m_Cycles; }
        void Restart() override { m_Cycles = 0; }

    private:
        int32_t m_Cycles = 0;
    };
}
