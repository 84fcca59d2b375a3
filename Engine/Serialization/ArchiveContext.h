#pragma once

#include <set>
#include <string>
#include <utility>
#include <string_view>

namespace Engine
{
    class Archive;
    class AssetDatabase;
    class GameObject;

    // What an archive reads and writes against: the asset database that resolves {"$asset": ...}
    // references, and, when a scene is being loaded or saved, the scene that resolves
    // {"$object": "Parent/Child"} paths. The scene loader derives from this.
    class ArchiveContext
    {
    public:
        explicit ArchiveContext(AssetDatabase* assets = nullptr) : m_Assets(assets) {}
        virtual ~ArchiveContext() = default;

        AssetDatabase* Assets() const noexcept { return m_Assets; }

        // The object at a scene path, or null when nothing is there. Without a scene this fails
        // through the archive, naming the field.
        virtual GameObject* ResolveObject(std::string_view path, Archive& ar);
        // The stored path of an object. Without a scene this fails through the archive.
        virtual std::string ObjectPath(const GameObject* object, Archive& ar);

        // True the first time a file's unknown key is reported through this context, so a key
        // misspelt in every item of a list is logged once.
        bool FirstUnknownKey(std::string_view file, std::string_view key);

    private:
        AssetDatabase* m_Assets;
        std::set<std::pair<std::string, std::string>, std::less<>> m_UnknownKeys;
    };
}
