#pragma once

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetBool.h"
#include "Engine/Core/IdString.h"

#include <string>
#include <utility>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // Decides whether a belief holds right now; read only when a plan is made.
    // Stored fields: m_Name ("my-belief"), m_Value (constant true).
    class Thought
    {
    public:
        Thought() = default;
        Thought(std::string name, Common::PropertyGetBool value) : m_Name(std::move(name)), m_Value(std::move(value)) {}
        virtual ~Thought() = default;

        const std::string& Name() const noexcept { return m_Name.String(); }
        bool GetValue(const Common::Args& args) const { return m_Value.Get(args); }
        // "{name} = {property}".
        std::string Title() const { return m_Name.String() + " = " + m_Value.String(); }

        virtual void Serialize(Engine::Archive& ar);

    private:
        Engine::IdString m_Name{"my-belief"};
        Common::PropertyGetBool m_Value;
    };
}
