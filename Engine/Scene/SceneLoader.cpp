#include "Engine/Scene/SceneLoader.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <string_view>

namespace Engine
{
    namespace
    {
        // Resolves {"$object"} paths against the scene being loaded.
        class SceneContext : public ArchiveContext
        {
        public:
            SceneContext(Scene& scene, AssetDatabase& assets) : ArchiveContext(&assets), m_Scene(scene) {}

            GameObject* ResolveObject(std::string_view path, Archive&) override { return m_Scene.Find(path); }
            std::string ObjectPath(const GameObject* object, Archive&) override { return object->Path(); }

        private:
            Scene& m_Scene;
        };

        struct ObjectFields
        {
            std::string m_Name = "GameObject";
            std::string m_Tag = "Untagged";
            int32_t m_Layer = 0;
            bool m_IsActive = true;
            Vector3 m_Position{0.0f};
            Vector3 m_Rotation{0.0f};
            Vector3 m_Scale{1.0f};

            void Serialize(Archive& ar)
            {
                ar("m_Name", m_Name);
                ar("m_Tag", m_Tag);
                ar.Ranged("m_Layer", m_Layer, 0, 31);
                ar("m_IsActive", m_IsActive);
                ar("m_Position", m_Position);
                ar("m_Rotation", m_Rotation);
                ar("m_Scale", m_Scale);
                // The builder reads these itself.
                ar.Known("m_Components");
                ar.Known("m_Children");
            }
        };

        struct PendingComponent
        {
            Component* Instance;
            const nlohmann::json* Node;
            std::string Path;
        };

        struct PendingObject
        {
            GameObject* Instance;
            bool Active;
        };

        class Builder
        {
        public:
            Builder(Scene& scene, const std::string& file, SceneContext& context)
                : m_Scene(scene), m_File(file), m_Context(context)
            {
            }

            [[noreturn]] void Fail(const std::string& path, const std::string& message) const
            {
                throw SerializationError(m_File, path, message);
            }

            // Runs a read on a node nested in the document, with errors naming the full path.
            template <class F>
            void Read(const nlohmann::json& node, const std::string& path, F&& body)
            {
                Archive ar = Archive::Reader(node, m_File, &m_Context, path);
                body(ar);
            }

            void Objects(const nlohmann::json& list, const std::string& path, GameObject* parent)
            {
                if (!list.is_array()) Fail(path, "expected an array, got " + std::string(DescribeJson(list)));
                for (size_t i = 0; i < list.size(); ++i) Object(list[i], path + "/" + std::to_string(i), parent);
            }

            void Object(const nlohmann::json& node, const std::string& path, GameObject* parent)
            {
                if (!node.is_object()) Fail(path, "expected an object, got " + std::string(DescribeJson(node)));
                ObjectFields fields;
                Read(node, path, [&fields](Archive& ar) { ar.Members(fields); });
                if (fields.m_Name.empty()) Fail(path + "/m_Name", "an object needs a name");
                if (fields.m_Name.find('/') != std::string::npos) Fail(path + "/m_Name", "an object name cannot hold '/'");
                GameObject& object = m_Scene.CreateGameObject(fields.m_Name, parent);
                object.SetActive(false);
                Made.push_back(&object);
                Activity.push_back({&object, fields.m_IsActive});
                if (!parent) Roots.push_back(&object);
                object.SetTag(fields.m_Tag);
                object.SetLayer(fields.m_Layer);
                Transform& transform = object.GetTransform();
                transform.SetLocalPosition(fields.m_Position);
                transform.SetLocalRotation(Math::Euler(fields.m_Rotation));
                transform.SetLocalScale(fields.m_Scale);

                if (auto components = node.find("m_Components"); components != node.end())
                {
                    const std::string listPath = path + "/m_Components";
                    if (!components->is_array()) Fail(listPath, "expected an array, got " + std::string(DescribeJson(*components)));
                    for (size_t i = 0; i < components->size(); ++i)
                        Component(object, (*components)[i], listPath + "/" + std::to_string(i));
                }
                if (auto children = node.find("m_Children"); children != node.end())
                    Objects(*children, path + "/m_Children", &object);
            }

            void Component(GameObject& object, const nlohmann::json& node, const std::string& path)
            {
                if (!node.is_object()) Fail(path, "expected an object, got " + std::string(DescribeJson(node)));
                auto type = node.find("$type");
                if (type == node.end() || !type->is_string()) Fail(path, "a component needs a \"$type\"");
                const std::string& name = type->get_ref<const std::string&>();
                const TypeRecord* record = TypeRegistry::Instance().Find(name);
                const TypeRegistry& types = TypeRegistry::Instance();
                if (!record) Fail(path + "/$type", types.UnknownClassMessage(name, typeid(Engine::Component)));
                std::unique_ptr<Engine::Component> component = record->Create<Engine::Component>();
                if (!component) Fail(path + "/$type", types.WrongKindMessage(*record, typeid(Engine::Component)));
                Engine::Component& attached = object.AddComponent(std::shared_ptr<Engine::Component>(std::move(component)));
                Components.push_back({&attached, &node, path});
            }

            void Fields()
            {
                for (const PendingComponent& pending : Components)
                    Read(*pending.Node, pending.Path, [&pending](Archive& ar) { ar.Members(*pending.Instance); });
            }

            std::vector<GameObject*> Made;
            std::vector<GameObject*> Roots;
            std::vector<PendingObject> Activity;
            std::vector<PendingComponent> Components;

        private:
            Scene& m_Scene;
            const std::string& m_File;
            SceneContext& m_Context;
        };
    }

    std::vector<GameObject*> SceneLoader::Load(const nlohmann::json& document, const std::string& file)
    {
        SceneContext context(m_Scene, m_Assets);
        Builder builder(m_Scene, file, context);
        try
        {
            if (!document.is_object()) builder.Fail("", "expected a scene object, got " + std::string(DescribeJson(document)));
            if (auto objects = document.find("m_Objects"); objects != document.end()) builder.Objects(*objects, "/m_Objects", nullptr);
            builder.Fields();
        }
        catch (...)
        {
            // Nothing has awoken yet: take every object away before anyone sees it.
            for (GameObject* root : builder.Roots) Object::Destroy(root);
            throw;
        }
        // Children first, so that a root's activation wakes a finished subtree.
        for (auto it = builder.Activity.rbegin(); it != builder.Activity.rend(); ++it)
            if (it->Instance->Parent()) it->Instance->SetActive(it->Active);
        for (const PendingObject& pending : builder.Activity)
            if (!pending.Instance->Parent()) pending.Instance->SetActive(pending.Active);
        return builder.Roots;
    }

    std::vector<GameObject*> SceneLoader::LoadFile(const std::filesystem::path& path, const std::string& file)
    {
        return Load(ReadJsonFile(path, file), file);
    }
}
