#include "Engine/Core/PropertyName.h"

#include <unordered_set>

namespace Engine
{
    namespace
    {
        // Entries are never removed, so the pointers handed out stay valid for the process.
        const std::string* Intern(std::string_view text)
        {
            static std::unordered_set<std::string> table;
            return &*table.emplace(text).first;
        }
    }

    PropertyName::PropertyName() : m_Entry(Intern({})) {}
    PropertyName::PropertyName(std::string_view text) : m_Entry(Intern(text)) {}
}
