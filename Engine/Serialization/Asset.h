#pragma once

#include <string>

namespace Engine
{
    class Archive;

    // Base of designers' data assets: one per JSON file under Content/, shared by everything that
    // refers to it. Register each concrete asset class with Asset among its bases.
    class Asset
    {
    public:
        virtual ~Asset() = default;

        virtual void Serialize(Archive&) {}

        // The content-relative path it was loaded from ("Skills/Slash.json"); empty for one made in code.
        const std::string& Path() const noexcept { return m_Path; }

    protected:
        Asset() = default;
        Asset(const Asset&) = default;
        Asset& operator=(const Asset&) = default;

    private:
        friend class AssetDatabase;
        std::string m_Path;
    };
}
