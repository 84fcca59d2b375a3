#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Transform.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <vector>

namespace Veltrane::Runtime::Characters
{
    class Character;
}

namespace Veltrane::Runtime::Common
{
    class Marker;

    // Where an entry of kind T is: its GetPosition() when it has one (markers), else its object's
    // world position (characters). Specialise for a kind that answers otherwise.
    template <class T>
    struct SpatialHashPosition
    {
        static Engine::Vector3 Get(const T& entry)
        {
            if constexpr (requires { { entry.GetPosition() } -> std::convertible_to<Engine::Vector3>; })
                return entry.GetPosition();
            else
                return entry.GetTransform().Position();
        }
    };

    // The scene's components of kind T, found by distance. Entries register while they are
    // enabled: a component calls Insert in its OnEnable and Remove in its OnDisable. A query
    // answers every registered entry within the radius of a point, measured at the positions the
    // entries have at the moment of the query, so entries that move need no bookkeeping.
    //
    // One per kind, process-wide (Shared), as the scene's components register with it.
    template <class T>
    class SpatialHash
    {
    public:
        static SpatialHash& Shared()
        {
            static SpatialHash hash;
            return hash;
        }

        static Engine::Vector3 PositionOf(const T& entry) { return SpatialHashPosition<T>::Get(entry); }

        // Registering twice keeps the first registration.
        void Insert(T& entry)
        {
            Prune();
            for (const Engine::Ref<T>& known : m_Entries)
                if (known.Get() == &entry) return;
            m_Entries.emplace_back(&entry);
        }

        // Removing an entry that is not registered does nothing.
        void Remove(const T& entry)
        {
            std::erase_if(m_Entries, [&entry](const Engine::Ref<T>& known) {
                const T* live = known.Get();
                return !live || live == &entry;
            });
        }

        bool Contains(const T& entry) const
        {
            return std::any_of(m_Entries.begin(), m_Entries.end(), [&entry](const Engine::Ref<T>& known) { return known.Get() == &entry; });
        }

        size_t Count() const { return m_Entries.size(); }

        // Clears `results`, then appends every live entry other than `except` whose distance from
        // `point` is at most `radius` (the boundary counts), in registration order. Allocates only
        // when `results` must grow. A negative radius (or NaN) finds nothing. The pointers are
        // for use within the current frame.
        void Find(const Engine::Vector3& point, float radius, std::vector<T*>& results, const T* except = nullptr) const
        {
            results.clear();
            if (!(radius >= 0.0f)) return;
            const float limit = radius * radius;
            for (const Engine::Ref<T>& known : m_Entries)
            {
                T* entry = known.Get();
                if (!entry || entry == except || !entry->IsAlive()) continue;
                if (Engine::Math::SqrMagnitude(PositionOf(*entry) - point) <= limit) results.push_back(entry);
            }
        }

    private:
        void Prune()
        {
            std::erase_if(m_Entries, [](const Engine::Ref<T>& known) { return known.IsNull(); });
        }

        std::vector<Engine::Ref<T>> m_Entries;
    };

    using SpatialHashCharacters = SpatialHash<Characters::Character>;
    using SpatialHashMarkers = SpatialHash<Marker>;
}
