#pragma once

#include "Engine/Serialization/ArchiveContext.h"
#include "Engine/Serialization/Asset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine
{
    // Loads assets from one content folder, each file once, shared by everything that refers to it.
    // A file is one JSON object whose "$type" names a class registered with Asset among its bases.
    // Paths are relative to the folder ("Skills/Slash.json"); absolute paths and ".." are refused so
    // that stored data cannot choose files elsewhere. A failed load caches nothing of the asset that
    // failed.
    class AssetDatabase
    {
    public:
        explicit AssetDatabase(std::filesystem::path root);
        AssetDatabase(const AssetDatabase&) = delete;
        AssetDatabase& operator=(const AssetDatabase&) = delete;

        const std::filesystem::path& Root() const noexcept { return m_Root; }

        // The asset at `path` as a T; a SerializationError when it cannot be loaded or is not a T.
        template <class T>
        std::shared_ptr<T> Load(std::string_view path)
        {
            std::shared_ptr<Asset> asset = LoadAsset(path);
            std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
            if (!typed) FailWrongClass(*asset, typeid(T));
            return typed;
        }

        std::shared_ptr<Asset> LoadAsset(std::string_view path) { return Load(path, nullptr); }

        // For an {"$asset": path} read by `referrer`: problems with the reference itself (refused,
        // missing, a cycle) name the referring file and field.
        std::shared_ptr<Asset> Resolve(std::string_view path, const Archive& referrer) { return Load(path, &referrer); }

        bool IsLoaded(std::string_view path) const;
        size_t LoadedCount() const noexcept { return m_Cache.size(); }

        // How errors name a content file: the folder's own name and the relative path
        // ("Content/Skills/Slash.json").
        std::string DisplayName(std::string_view path) const;

    private:
        std::shared_ptr<Asset> Load(std::string_view path, const Archive* referrer);
        // The cache key of a path: relative, normalised, with '/' separators.
        std::string Normalise(std::string_view path, const Archive* referrer) const;
        [[noreturn]] void Refuse(const Archive* referrer, std::string_view path, const std::string& message) const;
        [[noreturn]] void FailWrongClass(const Asset& asset, const std::type_info& wanted) const;

        std::filesystem::path m_Root;
        ArchiveContext m_Context{this};
        std::unordered_map<std::string, std::shared_ptr<Asset>> m_Cache;
        std::vector<std::string> m_Loading; // files being read, outermost first, to report cycles
    };
}
