#include "Framework/VisualScripting/RunnerConfig.h"

#include <cstdint>
#include <forward_list>
#include <unordered_map>

namespace Veltrane::Runtime::VisualScripting
{
    namespace
    {
        // The texts of the identifiers that named runs, never freed, so a name can point at them
        // however long its run lasts. Keyed by the identifier's cached hash; equal hashes of
        // different texts share a bucket.
        const std::string& Kept(const Engine::IdString& id)
        {
            static auto* kept = new std::unordered_map<uint32_t, std::forward_list<std::string>>();
            std::forward_list<std::string>& bucket = (*kept)[id.Hash()];
            for (const std::string& text : bucket)
                if (text == id.String()) return text;
            bucket.push_front(id.String());
            return bucket.front();
        }
    }

    RunnerName::RunnerName(const char* prefix, const Engine::IdString& id)
        : m_Prefix(prefix ? prefix : ""), m_Id(&Kept(id))
    {
    }

    std::string RunnerName::String() const
    {
        if (!m_Prefix) return m_Text;
        std::string text(m_Prefix);
        text += *m_Id;
        return text;
    }

    bool RunnerName::Equals(std::string_view text) const
    {
        if (!m_Prefix) return std::string_view(m_Text) == text;
        const std::string_view prefix(m_Prefix);
        const std::string_view id(*m_Id);
        return text.size() == prefix.size() + id.size() && text.starts_with(prefix) && text.substr(prefix.size()) == id;
    }
}
