/*
 * Works out an asset's display name: a name that was set wins, otherwise the stem of its path, so
 * "Skills/Slash.json" shows "Slash".
 */
#include "Engine/Serialization/NamedAsset.h"

#include "Engine/Serialization/Archive.h"

#include <filesystem>

namespace Engine
{
    std::string NamedAsset::Name() const
    {
        if (!m_Name.empty()) return m_Name;
        return std::filesystem::path(Path()).stem().string();
    }

    std::string AssetName(const Asset* asset)
    {
        if (!asset) return {};
        if (const auto* named = dynamic_cast<const NamedAsset*>(asset)) return named->Name();
        return std::filesystem::path(asset->Path()).stem().string();
    }

    void NamedAsset::Serialize(Archive& ar)
    {
        // Goes through a local so that reading an empty name leaves m_Name alone; writing stores
        // m_Name itself, not the stem.
        std::string name = ar.IsWriting() ? m_Name : std::string();
        ar("m_Name", name);
        if (ar.IsReading() && !name.empty()) m_Name = std::move(name);
    }
}
