#pragma once

#include "Engine/Core/IdString.h"

#include <string>
#include <utility>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A named truth about the world: what a task requires, or what it makes true or false.
    // Stored fields: m_Name (empty), m_Value (false).
    class Belief
    {
    public:
        Belief() = default;
        Belief(std::string name, bool value) : m_Name(std::move(name)), m_Value(value) {}
        virtual ~Belief() = default;

        const Engine::IdString& Name() const noexcept { return m_Name; }
        bool Value() const noexcept { return m_Value; }
        // "{name} = {value}".
        std::string Title() const;

        virtual void Serialize(Engine::Archive& ar);

    private:
        Engine::IdString m_Name;
        bool m_Value = false;
    };
}
