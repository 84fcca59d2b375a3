/*
 * Holds a text with a lazily computed hash that stands in for it in comparisons and in hashed
 * containers. Equality and std::hash both go through Hash, so ids that compare equal also hash
 * alike, as unordered containers require.
 */
#pragma once

#include "Engine/Core/Hash.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine
{
    // A text identifier compared by its 32-bit hash alone. The hash is computed on first use and cached.
    class IdString
    {
    public:
        IdString() = default;
        IdString(std::string text) : m_String(std::move(text)) {}
        // A null pointer becomes the empty text, since building a std::string from null is not
        // allowed.
        IdString(const char* text) : m_String(text ? text : "") {}
        IdString(std::string_view text) : m_String(text) {}

        const std::string& String() const noexcept { return m_String; }
        bool IsEmpty() const noexcept { return m_String.empty(); }

        uint32_t Hash() const noexcept
        {
            if (!m_HashReady)
            {
                m_Hash = Fnv1a32(m_String);
                m_HashReady = true;
            }
            return m_Hash;
        }

        // Two different texts whose hashes collide count as equal.
        friend bool operator==(const IdString& a, const IdString& b) noexcept { return a.Hash() == b.Hash(); }

    private:
        std::string m_String;
        mutable uint32_t m_Hash = 0;
        mutable bool m_HashReady = false;
    };
}

template <>
struct std::hash<Engine::IdString>
{
    size_t operator()(const Engine::IdString& id) const noexcept { return id.Hash(); }
};
