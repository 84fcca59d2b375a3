#include "Engine/Core/PropertyName.h"

#include <functional>
#include <string_view>
#include <unordered_set>

namespace Engine
{
    namespace
    {
        struct TextHash
        {
            using is_transparent = void;
            size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
        };

        // Entries are never removed, so the pointers handed out stay valid for the process. A name
        // already interned is found without making a string.
        const std::string* Intern(std::string_view text)
        {
            static std::unordered_set<std::string, TextHash, std::equal_to<>> table;
            if (auto found = table.find(text); found != table.end()) return &*found;
            return &*table.emplace(text).first;
        }
    }

    PropertyName::PropertyName() : m_Entry(Intern({})) {}
    PropertyName::PropertyName(std::string_view text) : m_Entry(Intern(text)) {}
}
