/*
 * Holds a pointer into a process-wide table of texts that the constructors fill, so copying,
 * comparing and hashing a name cost the same however long its text is.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine
{
    // An interned name: equal texts share one entry, so comparison is a pointer comparison.
    class PropertyName
    {
    public:
        PropertyName();
        PropertyName(std::string_view text);
        // A null pointer gives the empty name.
        PropertyName(const char* text) : PropertyName(std::string_view(text ? text : "")) {}
        PropertyName(const std::string& text) : PropertyName(std::string_view(text)) {}

        const std::string& String() const noexcept { return *m_Entry; }
        bool IsEmpty() const noexcept { return m_Entry->empty(); }

        friend bool operator==(const PropertyName& a, const PropertyName& b) noexcept { return a.m_Entry == b.m_Entry; }

        // Hashes the entry's address, not its text, so the value can differ between runs.
        size_t HashCode() const noexcept { return std::hash<const void*>{}(m_Entry); }

    private:
        const std::string* m_Entry;
    };
}

template <>
struct std::hash<Engine::PropertyName>
{
    size_t operator()(const Engine::PropertyName& name) const noexcept { return name.HashCode(); }
};
