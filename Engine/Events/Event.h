#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{
    using EventToken = uint64_t;

    // A multicast event. Handlers run synchronously in subscription order over the handlers present
    // when the raise began: a handler added during a raise waits for the next one, a handler removed
    // during a raise is not called. Raising allocates nothing.
    template <class... TArgs>
    class Event
    {
    public:
        using Handler = std::function<void(TArgs...)>;

        Event() = default;
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;

        EventToken Subscribe(Handler handler)
        {
            const EventToken token = ++m_LastToken;
            m_Entries.push_back(Entry{token, std::make_shared<Handler>(std::move(handler))});
            return token;
        }

        // Removing an absent token does nothing.
        void Unsubscribe(EventToken token)
        {
            for (Entry& entry : m_Entries)
            {
                if (entry.Token != token || !entry.Callback) continue;
                entry.Callback.reset();
                m_HasGaps = true;
            }
            Compact();
        }

        // A handler's exception ends the raise and reaches the caller; the event stays sound.
        void Invoke(TArgs... args)
        {
            // Most events have no handlers: nothing to raise, nothing to compact, and no call.
            if (!m_Entries.empty()) Raise(args...);
        }

        size_t Count() const
        {
            size_t n = 0;
            for (const Entry& entry : m_Entries) n += entry.Callback ? 1 : 0;
            return n;
        }

        void Clear()
        {
            for (Entry& entry : m_Entries) entry.Callback.reset();
            m_HasGaps = true;
            Compact();
        }

    private:
        struct Entry
        {
            EventToken Token;
            std::shared_ptr<Handler> Callback;
        };

        void Raise(TArgs... args)
        {
            const size_t count = m_Entries.size();
            // Restored on every path: a depth left raised would keep unsubscribed entries for good.
            struct DepthGuard
            {
                Event& Owner;
                explicit DepthGuard(Event& owner) : Owner(owner) { ++Owner.m_Depth; }
                ~DepthGuard()
                {
                    --Owner.m_Depth;
                    Owner.Compact();
                }
            };
            DepthGuard guard(*this);
            for (size_t i = 0; i < count; ++i)
            {
                // A local owner keeps the handler alive if it unsubscribes itself while running.
                std::shared_ptr<Handler> handler = m_Entries[i].Callback;
                if (handler) (*handler)(args...);
            }
        }

        void Compact()
        {
            if (m_Depth > 0 || !m_HasGaps) return;
            std::erase_if(m_Entries, [](const Entry& entry) { return !entry.Callback; });
            m_HasGaps = false;
        }

        std::vector<Entry> m_Entries;
        EventToken m_LastToken = 0;
        int m_Depth = 0;
        bool m_HasGaps = false;
    };
}
