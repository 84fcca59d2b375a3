/*
 * Turns a parsed scene document into live objects in separate passes that share the lists of one
 * Builder. The walk over the object tree creates objects and empty components and fills Entries,
 * Roots and Components; the second pass reads fields from the queued component nodes; Load then
 * sets activity from Entries. If either of the first two passes throws, Load destroys what Roots
 * holds and passes the error on. The queued nodes point into the document, so it has to outlive
 * the whole load.
 */
#include "Engine/Scene/SceneLoader.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <fmt/format.h>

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

        // The plain values of one object node. A key the node leaves out keeps the default given
        // here, so a missing scale means 1 on each axis.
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
                // Anything outside 0 to 31 is refused rather than clamped.
                ar.Ranged("m_Layer", m_Layer, 0, 31);
                ar("m_IsActive", m_IsActive);
                ar("m_Position", m_Position);
                ar("m_Rotation", m_Rotation);
                ar("m_Scale", m_Scale);
                // The builder reads these itself.
                ar.Known("m_Components");
                // Known reads nothing; it marks the key as expected, so that the check for unknown
                // keys does not report it as ignored.
                ar.Known("m_Children");
            }
        };

        // One object of the file: where it sits, so that a path is spelled only when an error needs it
        // (spelling every path up front costs the square of the depth).
        struct ObjectEntry
        {
            GameObject* Instance;
            // The activity the file asks for, held back because the object itself stays inactive
            // until all fields are read.
            bool Active;
            // Position of the parent in Entries, or -1 for a root. An index stays valid while
            // Entries grows, where a pointer to an entry would not.
            int32_t Parent;
            // Position in the parent's own list, not in Entries.
            size_t Index;
        };

        // A component that exists but whose fields are still unread. Node points into the caller's
        // document, and Object is the index of its owner in Entries.
        struct PendingComponent
        {
            Component* Instance;
            const nlohmann::json* Node;
            int32_t Object;
            size_t Index;
        };

        // Holds the working state of one load. It keeps references to the scene, the file name and
        // the context, so all three must outlive it.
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

            // "/m_Objects/0/m_Children/2" for the object at `index` under the entry `parent` (-1: a root).
            std::string PathOf(int32_t parent, size_t index) const
            {
                // Steps are gathered from the object up to its root and then spelled backwards.
                // With a root at index 0 and its child at index 2, asking for index 4 under that
                // child gathers 4, 2, 0 and gives "/m_Objects/0/m_Children/2/m_Children/4".
                std::vector<size_t> steps{index};
                for (int32_t at = parent; at >= 0; at = Entries[static_cast<size_t>(at)].Parent)
                    steps.push_back(Entries[static_cast<size_t>(at)].Index);
                std::string path = "/m_Objects";
                for (auto step = steps.rbegin(); step != steps.rend(); ++step)
                {
                    if (step != steps.rbegin()) path += "/m_Children";
                    path += "/" + std::to_string(*step);
                }
                return path;
            }

            std::string PathOf(int32_t entry) const
            {
                const ObjectEntry& object = Entries[static_cast<size_t>(entry)];
                return PathOf(object.Parent, object.Index);
            }

            // Runs a read on a node nested in the document, with errors naming the full path.
            template <class P, class F>
            void Read(const nlohmann::json& node, P&& path, F&& body)
            {
                // The path goes in as a callable, so a read that reports nothing does not pay for
                // spelling it.
                Archive ar = Archive::Reader(node, m_File, &m_Context, Archive::RootPath(path));
                body(ar);
            }

            // Depth first in file order, without recursion: a file may nest objects deeper than the stack.
            void Objects(const nlohmann::json& roots)
            {
                if (!roots.is_array()) Fail("/m_Objects", "expected an array, got " + std::string(DescribeJson(roots)));
                struct Level
                {
                    // The entry that owns List, or -1 for the list of roots.
                    int32_t Parent;
                    const nlohmann::json* List;
                    size_t Next;
                };
                // Each level is a list with a cursor, and the top one is being walked. When it
                // runs out it is popped, and the walk resumes at the next sibling one level up.
                std::vector<Level> levels{{-1, &roots, 0}};
                while (!levels.empty())
                {
                    Level& level = levels.back();
                    if (level.Next == level.List->size())
                    {
                        levels.pop_back();
                        continue;
                    }
                    const int32_t parent = level.Parent;
                    // The cursor moves on before the children are pushed, so coming back to this
                    // level does not visit the same node again. The push may also move the stack's
                    // storage, after which `level` must not be used.
                    const size_t index = level.Next++;
                    const nlohmann::json& node = (*level.List)[index];
                    // The number of open levels is the depth of this node, and the test comes
                    // before the object is made. An empty child list under an object at the limit
                    // still passes, because it is popped without reaching this line.
                    if (levels.size() > SceneLoader::MAX_DEPTH)
                        Fail(PathOf(parent, index), fmt::format("objects nested deeper than {} levels", SceneLoader::MAX_DEPTH));
                    // The parent enters Entries before its children are walked, which the
                    // activation in Load relies on.
                    const int32_t entry = Object(node, parent, index);
                    if (auto children = node.find("m_Children"); children != node.end())
                    {
                        if (!children->is_array())
                            Fail(PathOf(entry) + "/m_Children", "expected an array, got " + std::string(DescribeJson(*children)));
                        levels.push_back({entry, &*children, 0});
                    }
                }
            }

            // Makes one object with its components and answers its index in Entries. The name is
            // checked before anything is created, so a bad one adds no object to the scene.
            int32_t Object(const nlohmann::json& node, int32_t parent, size_t index)
            {
                const auto path = [this, parent, index] { return PathOf(parent, index); };
                if (!node.is_object()) Fail(path(), "expected an object, got " + std::string(DescribeJson(node)));
                ObjectFields fields;
                Read(node, path, [&fields](Archive& ar) { ar.Members(fields); });
                if (fields.m_Name.empty()) Fail(path() + "/m_Name", "an object needs a name");
                if (fields.m_Name.find('/') != std::string::npos) Fail(path() + "/m_Name", "an object name cannot hold '/'");
                GameObject* parentObject = parent >= 0 ? Entries[static_cast<size_t>(parent)].Instance : nullptr;
                GameObject& object = m_Scene.CreateGameObject(fields.m_Name, parentObject);
                // Switched off while it has no components yet, so that none of those attached
                // below wakes before its fields are read.
                object.SetActive(false);
                const auto entry = static_cast<int32_t>(Entries.size());
                Entries.push_back({&object, fields.m_IsActive, parent, index});
                // Listed before anything below can fail, since the cleanup in Load starts from the
                // roots. Children are not listed, as they go with their root.
                if (!parentObject) Roots.push_back(&object);
                object.SetTag(fields.m_Tag);
                object.SetLayer(fields.m_Layer);
                Transform& transform = object.GetTransform();
                transform.SetLocalPosition(fields.m_Position);
                // The file stores Euler angles, while the transform keeps a quaternion.
                transform.SetLocalRotation(Math::Euler(fields.m_Rotation));
                transform.SetLocalScale(fields.m_Scale);

                if (auto components = node.find("m_Components"); components != node.end())
                {
                    if (!components->is_array())
                        Fail(path() + "/m_Components", "expected an array, got " + std::string(DescribeJson(*components)));
                    // Components are attached in file order. That order decides which one answers
                    // a scene event that names no class.
                    for (size_t i = 0; i < components->size(); ++i) Component(object, (*components)[i], entry, i);
                }
                return entry;
            }

            std::string ComponentPath(int32_t entry, size_t index) const
            {
                return PathOf(entry) + "/m_Components/" + std::to_string(index);
            }

            // Creates a component from its "$type" and attaches it, but only queues its fields.
            // They may refer to objects further down the file that do not exist yet.
            void Component(GameObject& object, const nlohmann::json& node, int32_t entry, size_t index)
            {
                if (!node.is_object()) Fail(ComponentPath(entry, index), "expected an object, got " + std::string(DescribeJson(node)));
                auto type = node.find("$type");
                if (type == node.end() || !type->is_string()) Fail(ComponentPath(entry, index), "a component needs a \"$type\"");
                const std::string& name = type->get_ref<const std::string&>();
                const TypeRecord* record = TypeRegistry::Instance().Find(name);
                const TypeRegistry& types = TypeRegistry::Instance();
                if (!record) Fail(ComponentPath(entry, index) + "/$type", types.UnknownClassMessage(name, typeid(Engine::Component)));
                std::unique_ptr<Engine::Component> component = record->Create<Engine::Component>();
                // The class is registered, but Create gave nothing back, which is reported as the
                // wrong kind of class.
                if (!component) Fail(ComponentPath(entry, index) + "/$type", types.WrongKindMessage(*record, typeid(Engine::Component)));
                Engine::Component& attached = object.AddComponent(std::shared_ptr<Engine::Component>(std::move(component)));
                // The object owns the component; the queue only borrows it until Fields has run.
                Components.push_back({&attached, &node, entry, index});
            }

            // Runs after the whole tree is built, so references forward and backward both resolve.
            // A scene event read here can also check that its target has the operation, because
            // every component is already attached.
            void Fields()
            {
                for (const PendingComponent& pending : Components)
                {
                    const auto path = [this, &pending] { return ComponentPath(pending.Object, pending.Index); };
                    Read(*pending.Node, path, [&pending](Archive& ar) { ar.Members(*pending.Instance); });
                }
            }

            // Every object made, in file order (parents before their children).
            std::vector<ObjectEntry> Entries;
            // Both the result of a successful load and the list that a failed one destroys.
            std::vector<GameObject*> Roots;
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
            // A document without "m_Objects" is accepted and yields no objects.
            if (auto objects = document.find("m_Objects"); objects != document.end()) builder.Objects(*objects);
            builder.Fields();
        }
        catch (...)
        {
            // Nothing has awoken yet: take every object away before anyone sees it.
            for (GameObject* root : builder.Roots) Object::Destroy(root);
            // Rethrows the original error, so the caller still gets its path and message.
            throw;
        }
        // Children first, so that a root's activation wakes a finished subtree. Under their inactive roots
        // the children's flags change nothing else, so the whole activation is linear in the objects.
        for (auto it = builder.Entries.rbegin(); it != builder.Entries.rend(); ++it)
            if (it->Parent >= 0) it->Instance->SetActive(it->Active);
        // Roots wake in file order, each with its children's flags already in place.
        for (const ObjectEntry& entry : builder.Entries)
            if (entry.Parent < 0) entry.Instance->SetActive(entry.Active);
        return builder.Roots;
    }

    std::vector<GameObject*> SceneLoader::LoadFile(const std::filesystem::path& path, const std::string& file)
    {
        // The parsed document is a temporary that lives until Load returns, which is as long as
        // the builder points into it.
        return Load(ReadJsonFile(path, file), file);
    }
}
