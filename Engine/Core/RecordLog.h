#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace Engine
{
    // A list of records, oldest first, that keeps the storage of the records it drops: a new record
    // takes the slot of one dropped before (its strings keep their capacity), so a warm log records
    // without allocating. With a limit it keeps the newest `limit` records; without one it grows until
    // cleared. Next() answers the slot holding whatever its last record left: assign every field.
    template <class T>
    class RecordLog
    {
    public:
        explicit RecordLog(size_t limit = 0) : m_Limit(limit) {}

        T& Next()
        {
            if (m_Count < m_Slots.size())
                return m_Slots[Index(m_Count++)];
            if (m_Limit == 0 || m_Slots.size() < m_Limit)
            {
                // Grows only while nothing wrapped: the records stay in slot order.
                m_Slots.emplace_back();
                ++m_Count;
                return m_Slots.back();
            }
            T& oldest = m_Slots[m_First];
            m_First = (m_First + 1) % m_Slots.size();
            return oldest;
        }

        // Next() for records with a Text: its text emptied and its storage grown to the longest text
        // this log has held, so once the slots are reused, texts no longer than those seen before are
        // written in place without allocating.
        T& NextWithText()
        {
            // Rounded up to a power of two, so texts a little longer than any before do not grow
            // every slot again; by length, not capacity, so a generous reserve does not ratchet.
            if (m_Count > 0) m_TextRoom = std::max(m_TextRoom, std::bit_ceil(back().Text.size()));
            T& record = Next();
            record.Text.clear();
            if (record.Text.capacity() < m_TextRoom) record.Text.reserve(m_TextRoom);
            return record;
        }

        void clear()
        {
            m_First = 0;
            m_Count = 0;
        }

        size_t size() const { return m_Count; }
        bool empty() const { return m_Count == 0; }
        const T& operator[](size_t i) const { return m_Slots[Index(i)]; }
        const T& front() const { return (*this)[0]; }
        const T& back() const { return (*this)[m_Count - 1]; }

        class const_iterator
        {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = T;
            using difference_type = std::ptrdiff_t;
            using pointer = const T*;
            using reference = const T&;

            const_iterator() = default;
            const_iterator(const RecordLog* log, size_t i) : m_Log(log), m_I(i) {}
            reference operator*() const { return (*m_Log)[m_I]; }
            pointer operator->() const { return &(*m_Log)[m_I]; }
            const_iterator& operator++()
            {
                ++m_I;
                return *this;
            }
            const_iterator operator++(int)
            {
                const_iterator was = *this;
                ++m_I;
                return was;
            }
            friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_I == b.m_I; }

        private:
            const RecordLog* m_Log = nullptr;
            size_t m_I = 0;
        };

        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, m_Count}; }

    private:
        size_t Index(size_t i) const { return (m_First + i) % m_Slots.size(); }

        size_t m_Limit;
        std::vector<T> m_Slots;
        size_t m_First = 0;
        size_t m_Count = 0;
        size_t m_TextRoom = 0;
    };
}
