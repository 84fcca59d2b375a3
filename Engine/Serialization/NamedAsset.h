#pragma once

#include "Engine/Serialization/Asset.h"

#include <string>

namespace Engine
{
    // An asset that shows a name (materials, textures, clips): the name given in code or stored as
    // m_Name, else the file name of the asset without folder and extension.
    class NamedAsset : public Asset
    {
    public:
        NamedAsset() = default;
        explicit NamedAsset(std::string name) : m_Name(std::move(name)) {}

        std::string Name() const;
        void SetName(std::string name) { m_Name = std::move(name); }

        // Stored field: m_Name (default: the file name).
        void Serialize(Archive& ar) override;

    private:
        std::string m_Name;
    };

    // The display name of any asset: a NamedAsset's name, else the stem of the file it came from.
    // Empty for none.
    std::string AssetName(const Asset* asset);
}
