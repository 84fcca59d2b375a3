#pragma once

#include "Engine/Serialization/Archive.h"
#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/TVariable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::Runtime::Variables
{
    // Variables by name, in the order they were declared. Stored as "m_List": [NameVariable...]; two
    // variables of the same name are an error.
    class NameList
    {
    public:
        NameList() = default;
        NameList(NameList&&) noexcept = default;
        NameList& operator=(NameList&&) noexcept = default;

        size_t Count() const { return m_List.size(); }
        const std::vector<NameVariable>& Variables() const { return m_List; }

        bool Exists(std::string_view name) const { return Find(name) != nullptr; }
        const NameVariable* Find(std::string_view name) const;
        // The value of the named variable; none when there is no such variable.
        DynamicValue Get(std::string_view name) const;
        // Writes into the named variable, whose value converts it; a missing name changes nothing and
        // answers false.
        bool Set(std::string_view name, const DynamicValue& value);

        // Declares a variable (for lists built in code). An Engine::ArgumentError when the name is
        // already used or the value is missing.
        void Add(std::string name, std::unique_ptr<TValue> value);

        // A deep copy: new values holding the same things.
        NameList Copy() const;

        // The list's fields, written into the owner's object.
        void Serialize(Engine::Archive& ar);

    private:
        NameVariable* FindMutable(std::string_view name);

        std::vector<NameVariable> m_List;
    };
}
