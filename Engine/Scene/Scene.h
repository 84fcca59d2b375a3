#pragma once

#include "Engine/Core/RecordLog.h"
#include "Engine/Core/ScratchLists.h"
#include "Engine/Scene/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine
{
    // Where a scene system runs in the frame, after time advances and before the start pass. Systems
    // run by phase, then in the order added within a phase, so a system added later still runs in its
    // phase's place (input before physics, whichever was made first).
    enum class SystemPhase : int32_t
    {
        Time,
        Input,
        Physics,
    };

    // Something the scene steps before the start and update passes: input delivery, physics.
    class SceneSystem
    {
    public:
        virtual ~SceneSystem() = default;
        virtual SystemPhase Phase() const = 0;
        virtual void EarlyUpdate() = 0;
    };

    // One line of what happened in the scene, for tests and the runner's log.
    struct SceneRecord
    {
        int64_t Frame = 0;
        float Time = 0.0f;
        std::string Category;
        std::string Text;
    };

    // Owns the objects and runs the frame:
    //  1. time advances; 2. systems (input, then physics); 3. Start for components not yet started;
    //  4. Update by execution order; 5. scheduler pump; 6. LateUpdate by execution order;
    //  7. what was destroyed during the frame is disabled, destroyed and freed.
    class Scene
    {
    public:
        Scene();
        ~Scene();
        Scene(const Scene&) = delete;
        Scene& operator=(const Scene&) = delete;

        // The scene being stepped (the last one made); null when there is none.
        static Scene* Current();

        // Refused (an error in the log and InvalidOperation) while the scene is being torn down.
        GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);

        void Step(float deltaTime);
        int64_t FrameCount() const;

        // "Root/Child/Grandchild"; null when any step is missing.
        GameObject* Find(std::string_view path) const;
        // The first active object with the tag, in creation order.
        GameObject* FindWithTag(const std::string& tag) const;
        void FindAllWithTag(const std::string& tag, std::vector<GameObject*>& out) const;
        std::vector<GameObject*> Roots() const;

        template <class T>
        T* FindObjectOfType() const
        {
            for (const auto& object : m_Objects)
                if (object->IsAlive() && object->ActiveInHierarchy())
                    if (T* match = object->GetComponent<T>()) return match;
            return nullptr;
        }

        template <class T>
        void FindObjectsOfType(std::vector<T*>& out) const
        {
            out.clear();
            std::vector<T*> found;
            for (const auto& object : m_Objects)
            {
                if (!object->IsAlive() || !object->ActiveInHierarchy()) continue;
                object->GetComponents(found);
                out.insert(out.end(), found.begin(), found.end());
            }
        }

        // Systems are stepped by phase, then in the order added; the scene does not own them. The phase is
        // read once, when the system is added.
        void AddSystem(SceneSystem* system);
        void RemoveSystem(SceneSystem* system);

        // A per-scene service (the physics world, say), made on first use from `T(Scene&)` and owned by
        // the scene; services outlive every object and are freed last, in the reverse order of making.
        template <class T>
        T& Service()
        {
            for (const auto& [type, service] : m_Services)
                if (type == typeid(T)) return *static_cast<T*>(service.get());
            auto service = std::make_shared<T>(*this);
            T& ref = *service;
            m_Services.emplace_back(typeid(T), std::move(service));
            return ref;
        }

        void Record(std::string_view category, std::string_view text);
        // Starts a record of this frame in `category` and answers its text, empty, to be written in
        // place (it reuses the storage of a cleared record, so a warm scene records without allocating).
        std::string& BeginRecord(std::string_view category);
        const RecordLog<SceneRecord>& Records() const { return m_Records; }
        void ClearRecords() { m_Records.clear(); }

    private:
        friend class GameObject;
        friend class Component;
        friend class Object;

        enum class Hook
        {
            Awake,
            OnEnable,
            Start,
            Update,
            LateUpdate,
            OnDisable,
            OnDestroy,
        };

        [[noreturn]] void RefuseWhileTearingDown(const std::string& what) const;
        void Call(Component& component, Hook hook);
        void OnAttached(Component& component);
        void Refresh(Component& component);
        void QueueDestroy(Object& object);
        void ProcessDestroyed();
        void FreeObject(GameObject& object);
        void MergeAdded();
        // Execution order, then creation.
        static bool RunsBefore(const Component* a, const Component* b);
        void RunStartPass();
        struct PassList
        {
            std::vector<Component*> Items;
            // Counts insertions and removals, so a pass sees that its list changed under a hook.
            uint64_t Changes = 0;
        };
        void RunPass(PassList& list, Hook hook);
        // Puts the component in the pass lists or takes it out as it is now started, enabled, on an
        // active object and not destroyed; called wherever one of those changes (so it moves the
        // activity stamp too).
        void Relist(Component& component);
        static void Insert(PassList& list, Component& component);
        static void Remove(PassList& list, Component& component);

        bool m_TearingDown = false;
        // The lists an activity change walks (the subtree and the walk's stack), reused; declared
        // first so they outlive every object.
        ScratchLists<GameObject*> m_SubtreeScratch;
        ScratchLists<std::pair<GameObject*, size_t>> m_WalkScratch;
        int32_t m_NextInstanceId = 0;
        uint64_t m_NextSequence = 0;
        std::vector<std::shared_ptr<GameObject>> m_Objects;
        // Components added since the last frame began; they join m_Unstarted before its start pass.
        std::vector<Component*> m_Added;
        // Components not started yet, by execution order then creation: the start pass walks only these.
        std::vector<Component*> m_Unstarted;
        // What the update and late-update passes visit: the listed components (started, enabled, on
        // active objects, alive), each pass without those whose class does not override its hook. Kept
        // up to date as activity changes, so a steady frame reads neither the flags nor the objects.
        PassList m_Updating;
        PassList m_LateUpdating;
        std::vector<std::shared_ptr<Object>> m_DestroyQueue;
        void StepSystems();

        struct SystemEntry
        {
            SceneSystem* System;
            SystemPhase Phase;
        };
        // Sorted by phase, then by adding; the scratch copy is walked so systems may come and go mid-step.
        std::vector<SystemEntry> m_Systems;
        std::vector<SceneSystem*> m_SystemsStepping;
        RecordLog<SceneRecord> m_Records;
        std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_Services;
    };
}
