/*
 * Lets an archive load and save Ref fields as scene paths. Read has the archive's context resolve
 * the path to a game object and, for a component field, looks the component up on it; Write goes
 * back from target to game object to path. Null is handled before the context is checked, so empty
 * references also work outside a scene.
 */
#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <string>
#include <type_traits>

namespace Engine
{
    // Scene references are stored as {"$object": "Parent/Child"} (or null); a reference to a component
    // names its object and takes the first component of the field's class there.
    template <class T>
        requires std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>
    struct ArchiveTraits<Ref<T>>
    {
        static void Read(Archive& ar, const nlohmann::json& in, Ref<T>& value)
        {
            if (in.is_null())
            {
                value.Reset();
                return;
            }
            if (!in.is_object() || !in.contains("$object") || !in["$object"].is_string())
                ar.Fail("expected {\"$object\": \"path\"} or null, got " + std::string(DescribeJson(in)));
            // Binds to the string inside the JSON node without copying, so it is valid only as
            // long as that node.
            const std::string& path = in["$object"].get_ref<const std::string&>();
            if (!ar.Context()) ar.Fail("object reference '" + path + "' outside a scene");
            GameObject* object = ar.Context()->ResolveObject(path, ar);
            // The code below dereferences the object, so it counts on Fail not returning.
            if (!object) ar.Fail("missing object '" + path + "'");
            if constexpr (std::is_base_of_v<GameObject, T>)
            {
                value = Ref<T>(static_cast<T*>(object));
            }
            else
            {
                // The path does not say which component was meant: a Ref to the second T on an
                // object reads back as the first.
                T* component = object->GetComponent<T>();
                if (!component) ar.Fail("object '" + path + "' has no " + TypeRegistry::NameOf(typeid(T)));
                value = Ref<T>(component);
            }
        }

        static std::string Kind()
        {
            if constexpr (std::is_base_of_v<GameObject, T>)
                return "scene object (\"$object\")";
            else
                return "component (\"$object\") " + TypeRegistry::DesignerName(typeid(T));
        }

        static void Write(Archive& ar, nlohmann::json& out, Ref<T>& value)
        {
            // An expired handle gives null here, so it is saved the same way as one never set.
            T* target = value.Get();
            if (!target)
            {
                out = nullptr;
                return;
            }
            if (!ar.Context()) ar.Fail("object reference outside a scene");
            const GameObject* object;
            if constexpr (std::is_base_of_v<GameObject, T>)
                object = target;
            else
                object = &target->GetGameObject();
            out = nlohmann::json::object({{"$object", ar.Context()->ObjectPath(object, ar)}});
        }
    };
}
