#pragma once

#include "Behavior/Runtime/Classes/Beliefs/Belief.h"
#include "Behavior/Runtime/Classes/Beliefs/Goal.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A list of beliefs, carried by a pre-conditions or post-conditions node. Stored as {"m_List": [...]}.
    class Beliefs
    {
    public:
        using List = std::vector<std::unique_ptr<Belief>>;

        Beliefs() = default;
        Beliefs(Beliefs&&) noexcept = default;
        Beliefs& operator=(Beliefs&&) noexcept = default;
        // A deep copy, for the editor's copy and paste.
        Beliefs Copy() const;

        const List& Items() const noexcept { return m_List; }
        size_t Length() const noexcept { return m_List.size(); }
        void Add(std::unique_ptr<Belief> belief) { m_List.push_back(std::move(belief)); }

        // Some belief has the same name and the same value.
        bool Resolves(const Belief& preBelief) const;
        // Some belief has the goal's name and the value true.
        bool Resolves(const Goal& goal) const;

        void Serialize(Engine::Archive& ar);

    private:
        List m_List;
    };
}
