/*
 * Copies a scene object and its children by writing each component to JSON and reading it back
 * into a newly made one. BuildObjects first makes the whole hierarchy, inactive, and notes which
 * clone belongs to which source; CloneObject then copies the fields and sets the activity last.
 * CopyContext writes object references as instance ids and resolves them to clones where there are
 * any, while CloneAssetsScope sets the asset database that a copy uses.
 */
#include "Framework/Services/ObjectClone.h"

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/SerializationError.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <charconv>
#include <exception>
#include <vector>

namespace Veltrane::Runtime::Common
{
    namespace
    {
        // One pointer shared by all threads, returned by reference so that the scopes can replace
        // it.
        Engine::AssetDatabase*& CurrentAssets()
        {
            static Engine::AssetDatabase* assets = nullptr;
            return assets;
        }

        // Path joins the source object's path and the registered class name; it is used only to
        // place an error.
        struct ClonedComponent
        {
            Engine::Component* Source;
            Engine::Component* Clone;
            std::string Path;
        };

        // Entries are stored parent before child with the root first. Both the cleanup after a
        // failure and the reversed activation in CloneObject depend on that order.
        struct ClonedObject
        {
            const Engine::GameObject* Source;
            Engine::GameObject* Clone;
        };

        void BuildObjects(const Engine::GameObject& source, Engine::GameObject* parent, Engine::Scene& scene,
                          std::vector<ClonedObject>& objects, std::vector<ClonedComponent>& components,
                          Detail::CopyContext& context)
        {
            Engine::GameObject& clone = scene.CreateGameObject(source.Name(), parent);
            // Switched off before any component is attached, so that none wakes while its fields
            // are still unread.
            clone.SetActive(false);
            objects.push_back({&source, &clone});
            context.Map(source, clone);
            clone.SetTag(source.Tag());
            clone.SetLayer(source.Layer());
            const Engine::Transform& from = source.GetTransform();
            Engine::Transform& to = clone.GetTransform();
            // A child keeps its local pose under its cloned parent. The root has no parent, so it
            // takes the world pose: a source at local (1, 0, 0) under an unrotated, unscaled
            // parent at (5, 0, 0) gives a clone at (6, 0, 0).
            if (parent)
            {
                to.SetLocalPosition(from.LocalPosition());
                to.SetLocalRotation(from.LocalRotation());
            }
            else
                to.SetPositionAndRotation(from.Position(), from.Rotation());
            to.SetLocalScale(from.LocalScale());

            for (size_t i = 0; i < source.Components().size(); ++i)
            {
                Engine::Component* component = source.Components()[i].get();
                if (!component->IsAlive()) continue;
                // Dereferencing inside typeid yields the object's dynamic class, so the record
                // found is that of the most derived type and not of Component.
                const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find(typeid(*component));
                if (!record) continue;
                std::unique_ptr<Engine::Component> made = record->Create<Engine::Component>();
                if (!made) continue;
                Engine::Component& attached = clone.AddComponent(std::shared_ptr<Engine::Component>(std::move(made)));
                attached.SetEnabled(component->Enabled());
                components.push_back({component, &attached, source.Path() + "/" + record->Name()});
            }
            for (size_t i = 0; i < source.ChildCount(); ++i)
                if (const Engine::GameObject* child = source.GetChild(i); child && child->IsAlive())
                    BuildObjects(*child, &clone, scene, objects, components, context);
        }
    }

    // Scopes must close in the reverse order of opening, since each puts back what it found: with
    // B opened inside A, Current answers B, then A again once B ends.
    CloneAssetsScope::CloneAssetsScope(Engine::AssetDatabase* assets) : m_Previous(CurrentAssets())
    {
        CurrentAssets() = assets;
    }

    CloneAssetsScope::~CloneAssetsScope() { CurrentAssets() = m_Previous; }

    Engine::AssetDatabase* CloneAssetsScope::Current() { return CurrentAssets(); }

    namespace Detail
    {
        // Objects are written as "#<instance id>": unique, unlike paths, and never stored anywhere.
        Engine::GameObject* CopyContext::ResolveObject(std::string_view path, Engine::Archive& ar)
        {
            int32_t id = 0;
            // The whole text must be '#' and a number: "#12" gives 12, while "#", "12" and "#12x"
            // are refused, the last because parsing stops before the end.
            if (path.size() < 2 || path[0] != '#') ar.Fail("unexpected object reference '" + std::string(path) + "'");
            auto [end, error] = std::from_chars(path.data() + 1, path.data() + path.size(), id);
            if (error != std::errc() || end != path.data() + path.size())
                ar.Fail("unexpected object reference '" + std::string(path) + "'");
            // Clones are looked up first because an object inside the hierarchy can be in both
            // maps, and m_Written would answer the original.
            if (auto clone = m_Clones.find(id); clone != m_Clones.end()) return clone->second;
            auto written = m_Written.find(id);
            // Written a moment ago by this same copy, so still alive; references are non-const.
            return written == m_Written.end() ? nullptr : const_cast<Engine::GameObject*>(written->second);
        }

        std::string CopyContext::ObjectPath(const Engine::GameObject* object, Engine::Archive&)
        {
            // Remembers the object so that ResolveObject can find it again by id when it lies
            // outside the hierarchy. The pointer must not be null.
            m_Written[object->InstanceId()] = object;
            return "#" + std::to_string(object->InstanceId());
        }
    }

    Engine::GameObject& CloneObject(const Engine::GameObject& source, bool active)
    {
        Engine::Scene& scene = source.GetScene();
        Detail::CopyContext context;
        std::vector<ClonedObject> objects;
        std::vector<ClonedComponent> components;
        const std::string file = "clone of '" + source.Path() + "'";
        try
        {
            BuildObjects(source, nullptr, scene, objects, components, context);
            // Every clone exists before any field is read, so references inside the hierarchy
            // (to objects and to their components) find their targets.
            for (const ClonedComponent& pending : components)
            {
                nlohmann::json stored;
                try
                {
                    {
                        Engine::Archive writer = Engine::Archive::Writer(stored, file, &context);
                        writer.Value(*pending.Source);
                    }
                    Engine::Archive reader = Engine::Archive::Reader(stored, file, &context);
                    reader.Value(*pending.Clone);
                }
                catch (const Engine::SerializationError& error)
                {
                    // The archive's error locates the field within one component only, so the
                    // object and class are put in front of it.
                    throw Engine::SerializationError(file, "/" + pending.Path + error.Path(), error.Message());
                }
            }
        }
        catch (...)
        {
            // Nothing has awoken: take it all away before anyone sees it.
            if (!objects.empty()) Engine::Object::Destroy(objects.front().Clone);
            // Rethrows the same exception with its type intact, after the root's destruction has
            // been requested.
            throw;
        }
        // Children first, so that the root's activation wakes a finished hierarchy.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (it->Clone->Parent()) it->Clone->SetActive(it->Source->ActiveSelf());
        // The loop passed over the root, which has no parent, so its activity comes from the
        // argument even when the source's differs.
        objects.front().Clone->SetActive(active);
        return *objects.front().Clone;
    }
}
