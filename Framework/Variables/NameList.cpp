/*
 * Looks variables up by name with a linear scan in declaration order. Add and Serialize both
 * refuse a repeated name, so the first match is the only one. Set answers whether the name exists;
 * conversion is left to the variable's value.
 */
#include "Framework/Variables/NameList.h"

#include "Engine/Core/Errors.h"

#include <fmt/format.h>

namespace Veltrane::Runtime::Variables
{
    // The pointer aims into the vector, so a later Add may reallocate and leave it dangling.
    const NameVariable* NameList::Find(std::string_view name) const
    {
        for (const NameVariable& variable : m_List)
            if (variable.Name() == name) return &variable;
        return nullptr;
    }

    NameVariable* NameList::FindMutable(std::string_view name)
    {
        for (NameVariable& variable : m_List)
            if (variable.Name() == name) return &variable;
        return nullptr;
    }

    DynamicValue NameList::Get(std::string_view name) const
    {
        const NameVariable* variable = Find(name);
        return variable ? variable->Get() : DynamicValue();
    }

    bool NameList::Set(std::string_view name, const DynamicValue& value)
    {
        NameVariable* variable = FindMutable(name);
        if (!variable) return false;
        variable->Set(value);
        return true;
    }

    void NameList::Add(std::string name, std::unique_ptr<TValue> value)
    {
        // Both checks come before the moves, since the messages still need the name and a refused
        // variable must leave the list as it was.
        if (!value) throw Engine::ArgumentError(fmt::format("the variable '{}' needs a value", name));
        if (Exists(name)) throw Engine::ArgumentError(fmt::format("a variable named '{}' already exists", name));
        m_List.emplace_back(std::move(name), std::move(value));
    }

    NameList NameList::Copy() const
    {
        NameList copy;
        copy.m_List.reserve(m_List.size());
        // NameVariable::Copy clones the held value, so writing to one list leaves the other
        // unchanged.
        for (const NameVariable& variable : m_List) copy.m_List.push_back(variable.Copy());
        return copy;
    }

    void NameList::Serialize(Engine::Archive& ar)
    {
        ar("m_List", m_List);
        if (!ar.IsReading()) return;
        // Compares each item with those before it. If items 0 and 2 are both "hp", the clash shows
        // at i = 2, j = 0 and is reported as items 0 and 2.
        for (size_t i = 0; i < m_List.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (m_List[j].Name() == m_List[i].Name())
                    ar.Fail(fmt::format("m_List: two variables are named '{}' (items {} and {})", m_List[i].Name(), j, i));
    }
}
