#pragma once

#include "Framework/VisualScripting/TInstructionVariablesCollect.h"

#include "Framework/Services/SpatialHash.h"

#include "Engine/Scene/GameObject.h"

#include <string>
#include <vector>

namespace Veltrane::Runtime::Characters
{
    class Character;
}

namespace Veltrane::Runtime::Common
{
    class Marker;
}

namespace Veltrane::Runtime::VisualScripting
{
    // The collect hook of both optimized collectors: the spatial hash's entries of kind T around
    // the origin, beyond the minimum radius, by their objects. Both lists are made with the
    // instruction and only emptied, never replaced, so a run allocates nothing once they have
    // grown to the crowd; each run answers the same list, refilled.
    template <class T>
    class TCollectOptimized
    {
    public:
        const std::vector<Engine::GameObject*>& Find(float x, float y, float z, float maxRadius, float minRadius)
        {
            m_Buffer.clear();
            const Engine::Vector3 origin(x, y, z);
            Common::SpatialHash<T>::Shared().Find(origin, maxRadius, m_Results);
            const float minimum = minRadius * minRadius;
            for (T* entry : m_Results)
            {
                const float distance = Engine::Math::SqrMagnitude(Common::SpatialHash<T>::PositionOf(*entry) - origin);
                // Strictly beyond: an entry at the origin is out even with a minimum of 0.
                if (distance > minimum) m_Buffer.push_back(&entry->GetGameObject());
            }
            return m_Buffer;
        }

        const std::vector<T*>& Results() const { return m_Results; }
        const std::vector<Engine::GameObject*>& Buffer() const { return m_Buffer; }

    private:
        std::vector<T*> m_Results;
        std::vector<Engine::GameObject*> m_Buffer;
    };

    // "Collect Characters [Optimized]": the characters between the two distances.
    class InstructionVariablesCollectCharactersOptimized : public TInstructionVariablesCollect
    {
    public:
        using TInstructionVariablesCollect::TInstructionVariablesCollect;

        const TCollectOptimized<Characters::Character>& Lists() const { return m_Lists; }

    protected:
        std::string TitleTarget() const override { return "Characters"; }
        const std::vector<Engine::GameObject*>& Collect(float x, float y, float z, float maxRadius,
                                                        float minRadius) override;

    private:
        TCollectOptimized<Characters::Character> m_Lists;
    };

    // "Collect Markers [Optimized]": the markers between the two distances.
    class InstructionVariablesCollectMarkersOptimized : public TInstructionVariablesCollect
    {
    public:
        using TInstructionVariablesCollect::TInstructionVariablesCollect;

        const TCollectOptimized<Common::Marker>& Lists() const { return m_Lists; }

    protected:
        std::string TitleTarget() const override { return "Markers"; }
        const std::vector<Engine::GameObject*>& Collect(float x, float y, float z, float maxRadius,
                                                        float minRadius) override;

    private:
        TCollectOptimized<Common::Marker> m_Lists;
    };
}
