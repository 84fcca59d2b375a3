#pragma once

#include "Framework/Variables/TValue.h"
#include "Framework/Variables/TVariable.h"

#include "Engine/Core/IdString.h"

#include <memory>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Behavior
{
    // A named, typed value of a graph: declared by a graph, overridden on a processor, and read and
    // written by name through the processor's runtime data.
    // Stored as {"$type": "Parameter", "m_Name": "speed", "m_Value": {"$type": "ValueNumber", ...}}.
    class Parameter : public Variables::TVariable
    {
    public:
        Parameter() = default;
        // A new value of the registered type.
        explicit Parameter(const Engine::IdString& typeId) : TVariable(typeId) {}
        Parameter(std::string name, std::unique_ptr<Variables::TValue> value)
            : TVariable(std::move(value)), m_Name(std::move(name))
        {
        }

        const std::string& Name() const noexcept { return m_Name; }
        // "{name}: {value}".
        std::string Title() const;
        // The same name and a copy of the typed value.
        std::unique_ptr<Parameter> Copy() const;

        void Serialize(Engine::Archive& ar) override;

    private:
        std::string m_Name;
    };
}
