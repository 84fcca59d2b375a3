#pragma once

#include "Engine/Core/IdString.h"
#include "Engine/Serialization/Archive.h"
#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/TValue.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Variables
{
    // A variable: one typed value. Named variables, list items and graph parameters derive from it.
    // Stored as {"m_Value": {"$type": "ValueNumber", "m_Value": 2.5}}; a variable must have a value.
    class TVariable
    {
    public:
        // Without a value: reads none, ignores writes, has the empty type identifier.
        TVariable() = default;
        // A new value of the registered type (none when the identifier is not registered).
        explicit TVariable(const Engine::IdString& typeId);
        explicit TVariable(std::unique_ptr<TValue> value) : m_Value(std::move(value)) {}
        virtual ~TVariable() = default;

        TVariable(TVariable&&) noexcept = default;
        TVariable& operator=(TVariable&&) noexcept = default;

        const TValue* Value() const { return m_Value.get(); }
        Engine::IdString TypeID() const;
        DynamicValue Get() const;
        // The value converts what it is given or stores its none.
        void Set(const DynamicValue& value);
        // The value's text; empty without a value.
        std::string String() const;

        virtual void Serialize(Engine::Archive& ar);

    protected:
        std::unique_ptr<TValue> CopyValue() const;

        std::unique_ptr<TValue> m_Value;
    };

    class NameVariable : public TVariable
    {
    public:
        NameVariable() = default;
        NameVariable(std::string name, std::unique_ptr<TValue> value)
            : TVariable(std::move(value)), m_Name(std::move(name))
        {
        }

        const std::string& Name() const { return m_Name; }
        // "{name}: {value}".
        std::string Title() const;
        NameVariable Copy() const { return NameVariable(m_Name, CopyValue()); }

        void Serialize(Engine::Archive& ar) override;

    private:
        std::string m_Name;
    };
}
