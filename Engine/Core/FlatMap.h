#pragma once

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

namespace Engine
{
    // A map kept as a sorted list: for the few keys of a character's layers or a time manager's
    // requests, where entries come and go every few frames. Entries removed leave their storage
    // for the next one, so a warm map inserts without allocating. Iterators and references are
    // invalidated by every insertion and removal.
    template <class TKey, class TValue>
    class FlatMap
    {
    public:
        using value_type = std::pair<TKey, TValue>;
        using iterator = typename std::vector<value_type>::iterator;
        using const_iterator = typename std::vector<value_type>::const_iterator;

        iterator begin() { return m_Entries.begin(); }
        iterator end() { return m_Entries.end(); }
        const_iterator begin() const { return m_Entries.begin(); }
        const_iterator end() const { return m_Entries.end(); }
        size_t size() const { return m_Entries.size(); }
        bool empty() const { return m_Entries.empty(); }
        void clear() { m_Entries.clear(); }

        iterator find(const TKey& key) { return Find(m_Entries, key); }
        const_iterator find(const TKey& key) const { return Find(m_Entries, key); }
        bool contains(const TKey& key) const { return find(key) != end(); }

        // Inserts when the key is absent; answers the entry and whether it was inserted.
        template <class... TArgs>
        std::pair<iterator, bool> emplace(const TKey& key, TArgs&&... args)
        {
            auto at = LowerBound(m_Entries, key);
            if (at != m_Entries.end() && at->first == key) return {at, false};
            return {m_Entries.emplace(at, std::piecewise_construct, std::forward_as_tuple(key),
                                      std::forward_as_tuple(std::forward<TArgs>(args)...)),
                    true};
        }
        TValue& operator[](const TKey& key) { return emplace(key).first->second; }

        iterator erase(iterator at) { return m_Entries.erase(at); }
        size_t erase(const TKey& key)
        {
            auto at = find(key);
            if (at == m_Entries.end()) return 0;
            m_Entries.erase(at);
            return 1;
        }

        template <class TPredicate>
        friend size_t erase_if(FlatMap& map, TPredicate predicate)
        {
            return std::erase_if(map.m_Entries, predicate);
        }

    private:
        template <class TEntries>
        static auto LowerBound(TEntries& entries, const TKey& key)
        {
            return std::lower_bound(entries.begin(), entries.end(), key,
                                    [](const value_type& entry, const TKey& k) { return entry.first < k; });
        }
        template <class TEntries>
        static auto Find(TEntries& entries, const TKey& key)
        {
            auto at = LowerBound(entries, key);
            return at != entries.end() && at->first == key ? at : entries.end();
        }

        std::vector<value_type> m_Entries;
    };
}
