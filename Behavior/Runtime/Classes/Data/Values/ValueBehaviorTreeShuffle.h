#pragma once

#include "Behavior/Runtime/Classes/Data/IValue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    // The order in which a selector or sequence visits its children: a permutation of child positions.
    class ValueBehaviorTreeShuffle : public IValue
    {
    public:
        // Callers pass an index below Length().
        int32_t Get(size_t index) const { return m_List[index]; }
        size_t Length() const noexcept { return m_List.size(); }
        const std::vector<int32_t>& List() const noexcept { return m_List; }

        // A list of another length starts over as 0, 1, ..., size - 1; then the permutation is shuffled
        // (Fisher-Yates over the shared random source).
        void Shuffle(int32_t size);
        // Empty again; the storage is kept for the next shuffle.
        void Restart() override { m_List.clear(); }

    private:
        std::vector<int32_t> m_List;
    };
}
