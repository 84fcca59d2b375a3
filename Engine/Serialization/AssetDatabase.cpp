/*
 * Turns a content-relative path into one shared asset object. A request is reduced to a cache key,
 * then answered from the cache, refused as a cycle while that key is still being read, or read
 * from disk and built through FromJson. The build gets m_Context, which points back at this
 * database, so Load can be entered again for a nested reference before the outer call ends. Its
 * state is the cache of finished assets and the stack of open keys.
 */
#include "Engine/Serialization/AssetDatabase.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine
{
    AssetDatabase::AssetDatabase(std::filesystem::path root)
        : m_Root(std::filesystem::absolute(root).lexically_normal())
    {
        // "Content/" still ends in a separator after normalising and so has an empty filename;
        // without this step DisplayName would lose its "Content" prefix.
        if (m_Root.filename().empty()) m_Root = m_Root.parent_path();
    }

    std::string AssetDatabase::DisplayName(std::string_view path) const
    {
        return (m_Root.filename() / std::filesystem::path(path)).generic_string();
    }

    bool AssetDatabase::IsLoaded(std::string_view path) const
    {
        std::filesystem::path relative(path);
        return m_Cache.contains(relative.lexically_normal().generic_string());
    }

    void AssetDatabase::Refuse(const Archive* referrer, std::string_view path, const std::string& message) const
    {
        if (referrer) referrer->Fail(message);
        throw SerializationError(DisplayName(path), {}, message);
    }

    void AssetDatabase::FailWrongClass(const Asset& asset, const std::type_info& wanted) const
    {
        throw SerializationError(DisplayName(asset.Path()), {},
                                 fmt::format("class '{}' is not {}", TypeRegistry::DesignerName(typeid(asset)),
                                             TypeRegistry::Instance().KindNoun(wanted)));
    }

    std::string AssetDatabase::Normalise(std::string_view path, const Archive* referrer) const
    {
        if (path.empty()) Refuse(referrer, path, "empty asset path");
        std::filesystem::path relative(path);
        // Checked on the raw path, because normalising would fold "Skills/../x.json" into "x.json"
        // and hide the "..". An absolute path must not pass either: joined to m_Root it would
        // replace the root.
        bool escapes = relative.has_root_path();
        for (const std::filesystem::path& part : relative) escapes = escapes || part == "..";
        if (escapes) Refuse(referrer, path, fmt::format("asset path '{}' leaves the content folder", path));
        return relative.lexically_normal().generic_string();
    }

    std::shared_ptr<Asset> AssetDatabase::Load(std::string_view path, const Archive* referrer)
    {
        const std::string key = Normalise(path, referrer);
        if (auto cached = m_Cache.find(key); cached != m_Cache.end()) return cached->second;

        // With A, B and C open, a request for B reports "B -> C -> B"; A is left out as it only
        // leads into the loop.
        if (auto open = std::find(m_Loading.begin(), m_Loading.end(), key); open != m_Loading.end())
        {
            std::string chain;
            for (auto it = open; it != m_Loading.end(); ++it) chain += *it + " -> ";
            Refuse(referrer, key, "asset reference cycle: " + chain + key);
        }

        const std::filesystem::path file = m_Root / key;
        std::error_code error;
        // The error_code overload makes a failed query count as missing instead of throwing a
        // filesystem_error.
        if (!std::filesystem::is_regular_file(file, error)) Refuse(referrer, key, fmt::format("missing asset '{}'", key));

        const std::string name = DisplayName(key);
        const nlohmann::json document = ReadJsonFile(file, name);
        if (!document.is_object())
            throw SerializationError(name, {}, fmt::format("expected an object, got {}", DescribeJson(document)));

        m_Loading.push_back(key);
        // Pops the key on exceptions too; a key left behind would make the next Load of this file
        // look like a cycle.
        struct Pop
        {
            std::vector<std::string>& Loading;
            ~Pop() { Loading.pop_back(); }
        } pop{m_Loading};

        std::unique_ptr<Asset> asset;
        FromJson(document, asset, name, &m_Context);
        // Set after FromJson, so Path() is still empty while the asset's Serialize runs.
        asset->m_Path = key;
        std::shared_ptr<Asset> shared(std::move(asset));
        m_Cache.emplace(key, shared);
        return shared;
    }
}
