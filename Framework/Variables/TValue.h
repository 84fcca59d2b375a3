#pragma once

#include "Engine/Core/IdString.h"
#include "Framework/Variables/DynamicValue.h"

#include <memory>
#include <string>
#include <typeindex>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Variables
{
    // A typed value held by a variable: one class per value type, registered under a type identifier
    // text (see ValueTypes) and stored polymorphically ("$type": "ValueNumber", "m_Value": ...).
    // Values are read and written as DynamicValue: Get answers what the value holds, and Set converts
    // what it is given into the held class or, when it cannot, stores the held class's none.
    class TValue
    {
    public:
        virtual ~TValue() = default;

        // The text shown for the value (a name, a number, "(none)" for an empty reference).
        virtual std::string String() const = 0;
        virtual Engine::IdString TypeID() const = 0;
        // The class of what it holds: typeid(double), typeid(Engine::GameObject), typeid(Skill)...
        virtual std::type_index ValueType() const = 0;
        // False for values that refer to scene objects or assets, which a saved game cannot keep.
        virtual bool CanSave() const = 0;
        // A new value of the same class holding the same thing (assets and objects are shared).
        virtual std::unique_ptr<TValue> Copy() const = 0;
        virtual DynamicValue Get() const = 0;
        virtual void Set(const DynamicValue& value) = 0;

        virtual void Serialize(Engine::Archive&) {}

    protected:
        TValue() = default;
        TValue(const TValue&) = default;
        TValue& operator=(const TValue&) = default;
    };
}
