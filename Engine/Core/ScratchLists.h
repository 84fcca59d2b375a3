#pragma once

#include <utility>
#include <vector>

namespace Engine
{
    // Reusable lists for work that may nest (a hook that starts the same work again): each Take hands
    // out a list of its own, empty, and the list's storage goes back to the pool when the lease ends,
    // so warm calls allocate nothing. The pool must outlive its leases. Main thread only.
    template <class T>
    class ScratchLists
    {
    public:
        class Lease
        {
        public:
            explicit Lease(ScratchLists& pool) : m_Pool(&pool)
            {
                if (pool.m_Free.empty()) return;
                m_List = std::move(pool.m_Free.back());
                pool.m_Free.pop_back();
            }
            ~Lease()
            {
                m_List.clear();
                // Keeping the storage is only a saving: without room for it, it is let go.
                try
                {
                    m_Pool->m_Free.push_back(std::move(m_List));
                }
                catch (...)
                {
                }
            }
            Lease(const Lease&) = delete;
            Lease& operator=(const Lease&) = delete;

            std::vector<T>& operator*() { return m_List; }
            std::vector<T>* operator->() { return &m_List; }

        private:
            ScratchLists* m_Pool;
            std::vector<T> m_List;
        };

        Lease Take() { return Lease(*this); }

    private:
        std::vector<std::vector<T>> m_Free;
    };
}
