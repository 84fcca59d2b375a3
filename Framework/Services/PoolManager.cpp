/*
 * Lends out clones of template objects and takes them back once their game time is up, so that
 * finished effects are reused. Pick finds or creates the template's pool, takes the first inactive
 * clone and stamps it with a return time; Update later deactivates the clones that are due.
 * Whether a clone is out is not stored separately: its own active flag is the state both sides
 * read. Both prune destroyed clones before dereferencing the handles.
 */
#include "Framework/Services/PoolManager.h"

#include "Framework/Services/ObjectClone.h"
#include "Framework/Services/SceneService.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace Veltrane::Runtime::Common
{
    namespace
    {
        bool IsLive(const Engine::GameObject* object) { return object && object->IsAlive(); }
    }

    PoolManager& PoolManager::Instance() { return Detail::SceneService<PoolManager>("Pool Manager"); }

    // Gives null for a dead template too, so its counts read 0 even before Update has dropped the
    // pool.
    PoolManager::Pool* PoolManager::Find(const Engine::GameObject* prefab)
    {
        if (!IsLive(prefab)) return nullptr;
        auto found = m_Pools.find(prefab->InstanceId());
        if (found == m_Pools.end()) return nullptr;
        // An id is only reused by another scene; the handle tells the two apart.
        if (found->second.Prefab.Get() != prefab) return nullptr;
        return &found->second;
    }

    const PoolManager::Pool* PoolManager::Find(const Engine::GameObject* prefab) const
    {
        // The cast is sound because the other overload changes nothing.
        return const_cast<PoolManager*>(this)->Find(prefab);
    }

    // Afterwards each handle in the pool can be dereferenced unchecked. Erasing shifts later
    // clones down, so an index holds only until the next prune.
    void PoolManager::Prune(Pool& pool)
    {
        std::erase_if(pool.Instances, [](const Pooled& instance) { return !IsLive(instance.Object.Get()); });
    }

    void PoolManager::DestroyPool(Pool& pool)
    {
        for (const Pooled& instance : pool.Instances)
            if (Engine::GameObject* object = instance.Object.Get(); IsLive(object)) Engine::Object::Destroy(object);
        pool.Instances.clear();
    }

    Engine::GameObject* PoolManager::Pick(Engine::GameObject* prefab, const Engine::Vector3& position,
                                          const Engine::Quaternion& rotation, int32_t count, float duration)
    {
        if (!IsLive(prefab)) return nullptr;
        Pool* pool = Find(prefab);
        if (!pool)
        {
            // Find also answers null when another template's pool holds this id, so the entry must
            // be overwritten; a plain insert would keep the old one. The count matters only here:
            // a later pick with a larger one adds nothing up front.
            auto [entry, added] = m_Pools.insert_or_assign(prefab->InstanceId(), Pool{Engine::Ref<Engine::GameObject>(prefab), {}});
            pool = &entry->second;
            for (int32_t i = 0; i < count; ++i) pool->Instances.push_back({Engine::Ref<Engine::GameObject>(&CloneObject(*prefab, false))});
        }
        Prune(*pool);

        // With three clones all active the scan stops at index 3, equal to the size, and the new
        // fourth clone lands at exactly that index.
        size_t index = 0;
        while (index < pool->Instances.size() && pool->Instances[index].Object->ActiveSelf()) ++index;
        if (index == pool->Instances.size())
            pool->Instances.push_back({Engine::Ref<Engine::GameObject>(&CloneObject(*prefab, false))});

        // Taken only after the push_back above, which may move the vector's elements.
        Pooled& instance = pool->Instances[index];
        Engine::GameObject& object = *instance.Object;
        object.GetTransform().SetPositionAndRotation(position, rotation);
        // A pick at game time 10 with duration 2.5 is due at 12.5. Setting this on every pick also
        // discards the time left over from a clone deactivated early by hand.
        instance.ReturnTime = duration > 0.0f ? Engine::Time::GameTime() + duration : -1.0f;
        object.SetActive(true);
        fmt::format_to(std::back_inserter(GetScene().BeginRecord("Pool")), "Pick '{}' #{} at ({}, {}, {})", prefab->Name(),
                       index, position.x, position.y, position.z);
        return &object;
    }

    size_t PoolManager::PoolSize(const Engine::GameObject* prefab) const
    {
        const Pool* pool = Find(prefab);
        if (!pool) return 0;
        return static_cast<size_t>(std::count_if(pool->Instances.begin(), pool->Instances.end(),
                                                 [](const Pooled& instance) { return IsLive(instance.Object.Get()); }));
    }

    size_t PoolManager::ActiveCount(const Engine::GameObject* prefab) const
    {
        const Pool* pool = Find(prefab);
        if (!pool) return 0;
        return static_cast<size_t>(std::count_if(pool->Instances.begin(), pool->Instances.end(), [](const Pooled& instance) {
            const Engine::GameObject* object = instance.Object.Get();
            return IsLive(object) && object->ActiveSelf();
        }));
    }

    void PoolManager::Update()
    {
        const float now = Engine::Time::GameTime();
        for (auto it = m_Pools.begin(); it != m_Pools.end();)
        {
            Pool& pool = it->second;
            if (!IsLive(pool.Prefab.Get()))
            {
                DestroyPool(pool);
                it = m_Pools.erase(it);
                continue;
            }
            Prune(pool);
            for (Pooled& instance : pool.Instances)
            {
                Engine::GameObject& object = *instance.Object;
                if (!object.ActiveSelf() || instance.ReturnTime < 0.0f || now < instance.ReturnTime) continue;
                instance.ReturnTime = -1.0f;
                object.SetActive(false);
            }
            ++it;
        }
    }
}
