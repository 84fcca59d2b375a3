#pragma once

#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/ArchiveContext.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace Engine
{
    class AssetDatabase;
}

namespace Veltrane::Runtime::Common
{
    // Copies made here go through the serializer: a value is written to JSON and read back into a
    // new one. Asset references are written as their paths and read back through an asset
    // database, so copying data that refers to assets needs the database they were loaded from to
    // be current: hold a CloneAssetsScope around the run (the arena runner does). An asset made in
    // code has no path and cannot be copied this way; the copy fails with a SerializationError
    // naming the field.
    class CloneAssetsScope
    {
    public:
        explicit CloneAssetsScope(Engine::AssetDatabase* assets);
        ~CloneAssetsScope();
        CloneAssetsScope(const CloneAssetsScope&) = delete;
        CloneAssetsScope& operator=(const CloneAssetsScope&) = delete;

        // The database of the innermost live scope, or null.
        static Engine::AssetDatabase* Current();

    private:
        Engine::AssetDatabase* m_Previous;
    };

    namespace Detail
    {
        // Scene references inside copied data: an object inside what is being cloned reads back as
        // its clone, any other object as itself.
        class CopyContext : public Engine::ArchiveContext
        {
        public:
            CopyContext() : Engine::ArchiveContext(CloneAssetsScope::Current()) {}

            void Map(const Engine::GameObject& source, Engine::GameObject& clone) { m_Clones[source.InstanceId()] = &clone; }

            Engine::GameObject* ResolveObject(std::string_view path, Engine::Archive& ar) override;
            std::string ObjectPath(const Engine::GameObject* object, Engine::Archive& ar) override;

        private:
            std::unordered_map<int32_t, Engine::GameObject*> m_Clones;
            std::unordered_map<int32_t, const Engine::GameObject*> m_Written;
        };
    }

    // A new copy of a serializable value (its Serialize and hooks define what is copied). A
    // failure is a SerializationError whose file is "copy of <what>"; nothing is answered then.
    template <class T>
        requires std::is_default_constructible_v<T>
    std::unique_ptr<T> DeepCopy(T& value, std::string_view what = "value")
    {
        const std::string file = "copy of " + std::string(what);
        Detail::CopyContext context;
        nlohmann::json stored;
        {
            Engine::Archive writer = Engine::Archive::Writer(stored, file, &context);
            writer.Value(value);
        }
        auto copy = std::make_unique<T>();
        Engine::Archive reader = Engine::Archive::Reader(stored, file, &context);
        reader.Value(*copy);
        return copy;
    }

    // A copy of a scene object and its whole hierarchy, in the object's scene: names, tags, layers,
    // local transforms (the root takes the source's world position and rotation), activity, and
    // every component whose class is registered with the TypeRegistry as a Component, copied field
    // by field through its Serialize (as a scene file would be read). Components of classes that
    // are not registered are left out. References to objects inside the hierarchy point at their
    // clones; references outside stay as they are.
    //
    // The clone is built inactive and takes its activity last: the root's activity is `active`,
    // every child keeps its source's. A failure (a component that cannot be copied) destroys what
    // was built and throws a SerializationError naming the object, the component and the field.
    Engine::GameObject& CloneObject(const Engine::GameObject& source, bool active);
}
