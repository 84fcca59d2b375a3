#pragma once

#include "Engine/Core/PropertyName.h"

#include <unordered_set>

namespace Veltrane::Runtime::Behavior
{
    class Beliefs;

    // The world state: the names of the beliefs that are true. An absent name is false.
    class State
    {
    public:
        bool Get(const Engine::PropertyName& name) const { return m_Beliefs.contains(name); }
        void Set(const Engine::PropertyName& name, bool value);
        // Sets every belief's name to its value, in order; nothing for no list.
        void Apply(const Beliefs* beliefs);
        void Clear() { m_Beliefs.clear(); }
        void Reset(const Beliefs* beliefs);
        State Copy() const { return *this; }

        // Every belief's value matches this state; true for no list or an empty one.
        bool CanResolveWith(const Beliefs* beliefs) const;
        // Every name of the other state is true here; true for no state.
        bool CanResolveWith(const State* other) const;

        const std::unordered_set<Engine::PropertyName>& Names() const noexcept { return m_Beliefs; }

    private:
        std::unordered_set<Engine::PropertyName> m_Beliefs;
    };
}
