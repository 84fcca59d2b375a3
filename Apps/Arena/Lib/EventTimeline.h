#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneEvent.h"

#include <cstddef>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Arena
{
    // Raises scene events at given times of scaled game time, standing in for the buttons and
    // moments of play that call the scene's operations by name.
    //
    // Stored field: m_Entries ([{m_Time, m_Event: {m_Calls: [...]}}], in order of time). An entry is
    // raised in the first update at or after its time.
    class EventTimeline final : public Engine::Component
    {
    public:
        struct Entry
        {
            float m_Time = 0.0f;
            Engine::SceneEvent m_Event;
            void Serialize(Engine::Archive& ar);
        };

        size_t Raised() const { return m_Next; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Update() override;

    private:
        std::vector<Entry> m_Entries;
        size_t m_Next = 0;
    };
}
