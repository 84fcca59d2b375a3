#include "Framework/Properties/AssetTypes.h"

#include <filesystem>

namespace Veltrane::Runtime::Common
{
    std::string NamedAsset::Name() const
    {
        if (!m_Name.empty()) return m_Name;
        return std::filesystem::path(Path()).stem().string();
    }

    std::string AssetName(const Engine::Asset* asset)
    {
        if (!asset) return {};
        if (const auto* named = dynamic_cast<const NamedAsset*>(asset)) return named->Name();
        return std::filesystem::path(asset->Path()).stem().string();
    }
}
