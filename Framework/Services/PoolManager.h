#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Veltrane::Runtime::Common
{
    // Pools of scene objects made from templates (hit and shield effects): one pool per template,
    // made with `count` clones on the first pick and grown by one whenever every clone is out.
    // Clones are made with CloneObject, inactive, as root objects of the template's scene; an
    // inactive clone is at rest, so deactivating one by hand returns it too.
    //
    // A pick places a resting clone at the position and rotation, activates it and records
    // "Pick '<template>' #<index> at (x, y, z)" under "Pool" in the scene's records. After
    // `duration` seconds of game time it is deactivated again (a duration of 0 or less keeps it out
    // until it is deactivated by hand). A template that is destroyed takes its pool and every clone
    // with it.
    //
    // One per scene, made on first use (Instance); its update returns the clones whose time is up.
    class PoolManager : public Engine::Component
    {
    public:
        static PoolManager& Instance();

        // Null for a missing or destroyed template.
        Engine::GameObject* Pick(Engine::GameObject* prefab, const Engine::Vector3& position,
                                 const Engine::Quaternion& rotation, int32_t count, float duration);

        // Clones made for the template so far, and how many of them are out.
        size_t PoolSize(const Engine::GameObject* prefab) const;
        size_t ActiveCount(const Engine::GameObject* prefab) const;

    protected:
        void Update() override;

    private:
        struct Pooled
        {
            Engine::Ref<Engine::GameObject> Object;
            // Game time at which it goes back; negative for never.
            float ReturnTime = -1.0f;
        };

        struct Pool
        {
            Engine::Ref<Engine::GameObject> Prefab;
            std::vector<Pooled> Instances;
        };

        Pool* Find(const Engine::GameObject* prefab);
        const Pool* Find(const Engine::GameObject* prefab) const;
        static void Prune(Pool& pool);
        static void DestroyPool(Pool& pool);

        // By the template's instance id, for a deterministic order.
        std::map<int32_t, Pool> m_Pools;
    };
}
