#pragma once

#include "Behavior/Runtime/Classes/Beliefs/State.h"
#include "Behavior/Runtime/Classes/Thoughts/Thought.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    class Processor;

    // The thoughts of an action plan. Stored as {"m_List": [...]}.
    class Thoughts
    {
    public:
        using List = std::vector<std::unique_ptr<Thought>>;

        const List& Items() const noexcept { return m_List; }
        size_t Length() const noexcept { return m_List.size(); }
        void Add(std::unique_ptr<Thought> thought) { m_List.push_back(std::move(thought)); }

        // The world state now: every named thought, in order, sets its belief (a later one of the same
        // name decides); thoughts without a name are skipped.
        State Meditate(const Processor& processor) const;

        void Serialize(Engine::Archive& ar);

    private:
        List m_List;
    };
}
