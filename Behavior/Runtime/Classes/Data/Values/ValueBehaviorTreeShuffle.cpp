/*
 * Produces the random order in which children are visited: the list is rebuilt as 0, 1, 2 and so
 * on only when its length differs, otherwise the previous permutation is shuffled further in
 * place.
 */
#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeShuffle.h"

#include "Engine/Core/Random.h"

#include <utility>

namespace Veltrane::Runtime::Behavior
{
    void ValueBehaviorTreeShuffle::Shuffle(int32_t size)
    {
        if (size <= 0)
        {
            m_List.clear();
            return;
        }
        if (m_List.size() != static_cast<size_t>(size))
        {
            // Refilled within the kept storage: a restart empties the list before nearly every start.
            m_List.clear();
            m_List.reserve(static_cast<size_t>(size));
            for (int32_t i = 0; i < size; ++i) m_List.push_back(i);
        }
        if (size <= 1) return;
        Engine::Random& random = Engine::Random::Shared();
        for (int32_t i = size - 1; i >= 1; --i)
        {
            // The bound i + 1 lets an entry stay where it is; with size 3 the passes draw from
            // 0..2, then 0..1.
            const int32_t j = random.Range(0, i + 1);
            std::swap(m_List[static_cast<size_t>(i)], m_List[static_cast<size_t>(j)]);
        }
    }
}
