/*
 * Raises stored scene events as game time passes them, moving one index forward through the list;
 * an entry not yet due holds back those behind it, so the list must be in time order.
 */
#include "Apps/Arena/Lib/EventTimeline.h"

#include "Apps/Arena/Lib/TimelineCheck.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Time/Time.h"

namespace Arena
{
    void EventTimeline::Entry::Serialize(Engine::Archive& ar)
    {
        ar("m_Time", m_Time);
        ar("m_Event", m_Event);
    }

    void EventTimeline::Serialize(Engine::Archive& ar)
    {
        ar("m_Entries", m_Entries);
        if (ar.IsReading()) CheckTimeline(ar, "m_Entries", m_Entries, &Entry::m_Time);
    }

    void EventTimeline::Update()
    {
        const float now = Engine::Time::GameTime();
        // An event may change this component; each entry is read afresh.
        while (m_Next < m_Entries.size() && m_Entries[m_Next].m_Time <= now)
        {
            // Copying and stepping on first keeps a re-entrant Update from raising this entry
            // twice.
            const Engine::SceneEvent event = m_Entries[m_Next].m_Event;
            ++m_Next;
            event.Invoke();
            if (!IsAlive()) return;
        }
    }
}
