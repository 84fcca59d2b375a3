#include "Engine/Scene/Scene.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Log.h"
#include "Engine/Tasks/Scheduler.h"
#include "Engine/Time/Time.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace Engine
{
    namespace
    {
        Scene*& CurrentScene()
        {
            static Scene* scene = nullptr;
            return scene;
        }

        const char* HookName(int hook)
        {
            static const char* names[] = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"};
            return names[hook];
        }
    }

    Scene::Scene()
    {
        Time::Reset();
        Scheduler::Instance().DestroyAll();
        CurrentScene() = this;
    }

    Scene::~Scene()
    {
        // From here on nothing new joins: a script resumed by a hook below may try to create objects.
        m_TearingDown = true;
        // No pass runs again: the lists go now, so nothing below can leave them pointing at the freed.
        m_Updating.Items.clear();
        m_LateUpdating.Items.clear();
        // What was destroyed since the last frame goes the usual way first.
        ProcessDestroyed();
        // Everything still alive is disabled and destroyed as on unload, so owners can unsubscribe. The
        // hooks may resume scripts that change the lists, so the walks go over copies.
        const std::vector<std::shared_ptr<GameObject>> objects = m_Objects;
        ++Component::s_ActivityStamp;
        for (const auto& object : objects)
        {
            if (object->m_Destroyed) continue;
            object->m_Destroyed = true;
            const std::vector<std::shared_ptr<Component>> components = object->m_Components;
            for (const auto& component : components)
                if (component->m_EnabledCalled) Call(*component, Hook::OnDisable);
        }
        for (const auto& object : objects)
        {
            const std::vector<std::shared_ptr<Component>> components = object->m_Components;
            for (const auto& component : components)
                if (component->m_Awoken && !component->m_Destroyed)
                {
                    component->m_Destroyed = true;
                    Call(*component, Hook::OnDestroy);
                }
        }
        Scheduler::Instance().DestroyAll();
        m_Unstarted.clear();
        m_Added.clear();
        m_DestroyQueue.clear();
        for (const auto& object : m_Objects)
        {
            object->m_Children.clear();
            object->m_Parent = nullptr;
        }
        m_Objects.clear();
        m_Systems.clear();
        m_SystemsStepping.clear();
        while (!m_Services.empty()) m_Services.pop_back();
        if (CurrentScene() == this) CurrentScene() = nullptr;
    }

    Scene* Scene::Current() { return CurrentScene(); }

    void Scene::RefuseWhileTearingDown(const std::string& what) const
    {
        // Logged here as well as thrown: a script resumed by the tear-down has no one to report its fault.
        const std::string message = "Cannot add the " + what + " while the scene is being torn down";
        Log::Error(message);
        throw InvalidOperation(message);
    }

    GameObject& Scene::CreateGameObject(std::string name, GameObject* parent)
    {
        if (m_TearingDown) RefuseWhileTearingDown("object '" + name + "'");
        auto object = std::make_shared<GameObject>(*this, std::move(name));
        object->m_InstanceId = ++m_NextInstanceId;
        GameObject& ref = *object;
        m_Objects.push_back(std::move(object));
        if (parent) ref.SetParent(parent, false);
        return ref;
    }

    int64_t Scene::FrameCount() const { return Time::FrameCount(); }

    void Scene::Step(float deltaTime)
    {
        Time::Advance(deltaTime);
        StepSystems();
        MergeAdded();
        RunStartPass();
        RunPass(m_Updating, Hook::Update);
        Scheduler::Instance().Pump();
        RunPass(m_LateUpdating, Hook::LateUpdate);
        ProcessDestroyed();
    }

    bool Scene::RunsBefore(const Component* a, const Component* b)
    {
        return a->m_Order != b->m_Order ? a->m_Order < b->m_Order : a->m_Sequence < b->m_Sequence;
    }

    void Scene::RunStartPass()
    {
        // Only those not started yet, in order; one still inactive waits for a later frame. Components
        // added during the pass join before the next frame.
        const size_t count = m_Unstarted.size();
        for (size_t i = 0; i < count; ++i)
        {
            Component* component = m_Unstarted[i];
            if (!component->IsActiveAndEnabled()) continue;
            component->m_Started = true;
            Relist(*component);
            Call(*component, Hook::Start);
        }
        // Destroyed ones leave with the destroy sweep.
        std::erase_if(m_Unstarted, [](const Component* c) { return c->m_Started; });
    }

    void Scene::RunPass(PassList& list, Hook hook)
    {
        // A hook may enable, disable, activate or destroy others or itself, and so change the list under
        // the walk: then the walk goes on after the component just called, wherever it now stands. So a
        // component is called when its turn comes if it is listed then, as a walk over every component
        // that checked each at its turn would call it. Components added during the pass are not started,
        // so none of them is listed before the next frame.
        uint64_t seen = list.Changes;
        for (size_t i = 0; i < list.Items.size();)
        {
            // A destroyed component stays in memory until the end of the frame: it is safe to read after.
            Component& component = *list.Items[i];
            Call(component, hook);
            const bool skips = hook == Hook::Update ? component.m_SkipsUpdate : component.m_SkipsLateUpdate;
            if (skips && component.m_Listed) Remove(list, component);
            if (list.Changes == seen)
            {
                ++i;
                continue;
            }
            seen = list.Changes;
            i = static_cast<size_t>(std::upper_bound(list.Items.begin(), list.Items.end(), &component, RunsBefore) -
                                    list.Items.begin());
        }
    }

    void Scene::Relist(Component& component)
    {
        ++Component::s_ActivityStamp;
        if (m_TearingDown) return;
        const bool listed = component.m_Started && component.IsActiveAndEnabled();
        if (listed == component.m_Listed) return;
        component.m_Listed = listed;
        if (!component.m_SkipsUpdate) (listed ? Insert : Remove)(m_Updating, component);
        if (!component.m_SkipsLateUpdate) (listed ? Insert : Remove)(m_LateUpdating, component);
    }

    void Scene::Insert(PassList& list, Component& component)
    {
        list.Items.insert(std::upper_bound(list.Items.begin(), list.Items.end(), &component, RunsBefore), &component);
        ++list.Changes;
    }

    void Scene::Remove(PassList& list, Component& component)
    {
        const auto place = std::lower_bound(list.Items.begin(), list.Items.end(), &component, RunsBefore);
        if (place == list.Items.end() || *place != &component) return;
        list.Items.erase(place);
        ++list.Changes;
    }

    void Scene::MergeAdded()
    {
        if (m_Added.empty()) return;
        std::erase_if(m_Added, [](Component* c) { return c->m_Destroyed; });
        m_Unstarted.insert(m_Unstarted.end(), m_Added.begin(), m_Added.end());
        m_Added.clear();
        std::sort(m_Unstarted.begin(), m_Unstarted.end(), RunsBefore);
    }

    void Scene::Call(Component& component, Hook hook)
    {
        try
        {
            switch (hook)
            {
                case Hook::Awake: component.Awake(); break;
                case Hook::OnEnable: component.OnEnable(); break;
                case Hook::Start: component.Start(); break;
                case Hook::Update: component.Update(); break;
                case Hook::LateUpdate: component.LateUpdate(); break;
                case Hook::OnDisable: component.OnDisable(); break;
                case Hook::OnDestroy: component.OnDestroy(); break;
            }
        }
        catch (const std::exception& error)
        {
            Log::Error(std::string(typeid(component).name()) + " on '" + component.GetGameObject().Name() + "' failed in " +
                       HookName(static_cast<int>(hook)) + ": " + error.what());
        }
        catch (...)
        {
            Log::Error("A component on '" + component.GetGameObject().Name() + "' failed in " +
                       HookName(static_cast<int>(hook)));
        }
    }

    void Scene::OnAttached(Component& component)
    {
        component.m_InstanceId = ++m_NextInstanceId;
        component.m_Sequence = ++m_NextSequence;
        component.m_Order = component.ExecutionOrder();
        ++Component::s_ActivityStamp;
        m_Added.push_back(&component);
        Refresh(component);
    }

    // Awake once the object is active, then OnEnable/OnDisable as the effective activity changes.
    void Scene::Refresh(Component& component)
    {
        if (component.m_Destroyed) return;
        GameObject& object = component.GetGameObject();
        bool active = object.ActiveInHierarchy() && !object.m_Destroyed;
        if (active && !component.m_Awoken)
        {
            component.m_Awoken = true;
            Call(component, Hook::Awake);
            if (component.m_Destroyed) return;
            // Awake may have deactivated the object (or a parent): enable only what is still active.
            active = object.ActiveInHierarchy() && !object.m_Destroyed;
        }
        const bool shouldBeEnabled = active && component.m_Enabled && component.m_Awoken;
        if (shouldBeEnabled && !component.m_EnabledCalled)
        {
            component.m_EnabledCalled = true;
            Call(component, Hook::OnEnable);
        }
        else if (!shouldBeEnabled && component.m_EnabledCalled)
        {
            component.m_EnabledCalled = false;
            Call(component, Hook::OnDisable);
        }
    }

    void Scene::QueueDestroy(Object& object)
    {
        if (object.m_Destroyed) return;
        object.m_Destroyed = true;
        m_DestroyQueue.push_back(object.SharedFromThis());
        if (auto* gameObject = dynamic_cast<GameObject*>(&object))
        {
            // Ending the routines may resume scripts that change the hierarchy: walk a copy of the children.
            gameObject->StopAllRoutines();
            for (const auto& component : gameObject->m_Components)
            {
                component->m_Destroyed = true;
                Relist(*component);
            }
            const std::vector<GameObject*> children = gameObject->m_Children;
            for (GameObject* child : children) QueueDestroy(*child);
        }
        else if (auto* component = dynamic_cast<Component*>(&object))
        {
            Relist(*component);
        }
    }

    void Scene::ProcessDestroyed()
    {
        // Destroying may destroy more; keep going until the queue is empty.
        while (!m_DestroyQueue.empty())
        {
            std::vector<std::shared_ptr<Object>> batch;
            batch.swap(m_DestroyQueue);
            for (const auto& object : batch)
            {
                if (auto* component = dynamic_cast<Component*>(object.get()))
                {
                    if (component->m_EnabledCalled)
                    {
                        component->m_EnabledCalled = false;
                        Call(*component, Hook::OnDisable);
                    }
                    if (component->m_Awoken) Call(*component, Hook::OnDestroy);
                    auto& list = component->m_GameObject->m_Components;
                    std::erase_if(list, [component](const std::shared_ptr<Component>& c) { return c.get() == component; });
                }
                else if (auto* gameObject = dynamic_cast<GameObject*>(object.get()))
                {
                    FreeObject(*gameObject);
                }
            }
            // One sweep per batch, while the batch still holds what it freed: destroyed components and
            // objects leave the lists (the pass lists let them go when they were destroyed; one still
            // queued is skipped by the start pass, so it may go early).
            std::erase_if(m_Unstarted, [](const Component* c) { return c->m_Destroyed; });
            std::erase_if(m_Added, [](const Component* c) { return c->m_Destroyed; });
            std::erase_if(m_Objects, [](const std::shared_ptr<GameObject>& o) { return o->m_Destroyed; });
        }
    }

    void Scene::FreeObject(GameObject& object)
    {
        // The object refuses new components, but the hooks run any code (and resume scripts): call them
        // over a copy, so nothing they do to the list can pull it from under the walk.
        const std::vector<std::shared_ptr<Component>> components = object.m_Components;
        for (const auto& component : components)
            if (component->m_EnabledCalled)
            {
                component->m_EnabledCalled = false;
                Call(*component, Hook::OnDisable);
            }
        for (const auto& component : components)
            if (component->m_Awoken) Call(*component, Hook::OnDestroy);
        if (object.m_Parent) std::erase(object.m_Parent->m_Children, &object);
        // Children are in the queue too; they no longer have a parent to detach from.
        for (GameObject* child : object.m_Children)
        {
            child->m_Parent = nullptr;
            // One parented here after the destroy stays alive, now a root.
            if (!child->m_Destroyed)
            {
                auto lease = m_SubtreeScratch.Take();
                child->UpdateActivity(*lease);
            }
        }
        object.m_Children.clear();
        object.m_Parent = nullptr;
    }

    GameObject* Scene::Find(std::string_view path) const
    {
        GameObject* node = nullptr;
        size_t start = 0;
        while (start <= path.size())
        {
            size_t end = path.find('/', start);
            if (end == std::string_view::npos) end = path.size();
            std::string_view step = path.substr(start, end - start);
            GameObject* next = nullptr;
            if (!node)
            {
                for (const auto& object : m_Objects)
                    if (!object->m_Parent && object->IsAlive() && object->Name() == step)
                    {
                        next = object.get();
                        break;
                    }
            }
            else
            {
                for (GameObject* child : node->m_Children)
                    if (child->IsAlive() && child->Name() == step)
                    {
                        next = child;
                        break;
                    }
            }
            if (!next) return nullptr;
            node = next;
            start = end + 1;
        }
        return node;
    }

    GameObject* Scene::FindWithTag(const std::string& tag) const
    {
        for (const auto& object : m_Objects)
            if (object->IsAlive() && object->ActiveInHierarchy() && object->CompareTag(tag)) return object.get();
        return nullptr;
    }

    void Scene::FindAllWithTag(const std::string& tag, std::vector<GameObject*>& out) const
    {
        out.clear();
        for (const auto& object : m_Objects)
            if (object->IsAlive() && object->ActiveInHierarchy() && object->CompareTag(tag)) out.push_back(object.get());
    }

    std::vector<GameObject*> Scene::Roots() const
    {
        std::vector<GameObject*> roots;
        for (const auto& object : m_Objects)
            if (!object->m_Parent && object->IsAlive()) roots.push_back(object.get());
        return roots;
    }

    void Scene::AddSystem(SceneSystem* system)
    {
        if (!system) return;
        const auto same = [system](const SystemEntry& entry) { return entry.System == system; };
        if (std::find_if(m_Systems.begin(), m_Systems.end(), same) != m_Systems.end()) return;
        const SystemPhase phase = system->Phase();
        // After every system of the same or an earlier phase: the order added holds within a phase.
        const auto place = std::find_if(m_Systems.begin(), m_Systems.end(),
                                        [phase](const SystemEntry& entry) { return entry.Phase > phase; });
        m_Systems.insert(place, SystemEntry{system, phase});
    }

    void Scene::RemoveSystem(SceneSystem* system)
    {
        std::erase_if(m_Systems, [system](const SystemEntry& entry) { return entry.System == system; });
    }

    void Scene::StepSystems()
    {
        // A system added during the step runs from the next frame; one removed is not called again.
        m_SystemsStepping.clear();
        for (const SystemEntry& entry : m_Systems) m_SystemsStepping.push_back(entry.System);
        for (SceneSystem* system : m_SystemsStepping)
        {
            const auto same = [system](const SystemEntry& entry) { return entry.System == system; };
            if (std::find_if(m_Systems.begin(), m_Systems.end(), same) != m_Systems.end()) system->EarlyUpdate();
        }
    }

    void Scene::Record(std::string_view category, std::string_view text) { BeginRecord(category).assign(text); }

    std::string& Scene::BeginRecord(std::string_view category)
    {
        SceneRecord& record = m_Records.NextWithText();
        record.Frame = Time::FrameCount();
        record.Time = Time::GameTime();
        record.Category.assign(category);
        return record.Text;
    }
}
