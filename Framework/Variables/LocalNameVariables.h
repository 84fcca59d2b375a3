/*
 * Puts a NameList on a scene object and forwards lookups, writes and storage to it. Names stay
 * unique because the list refuses duplicates both in Add and on reading.
 */
#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Serialization/Archive.h"
#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/NameList.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltrane::Runtime::Variables
{
    // Named variables carried by a scene object. Stored as {"$type": "LocalNameVariables", "m_List": [...]}.
    class LocalNameVariables : public Engine::Component
    {
    public:
        LocalNameVariables() = default;
        // NameList cannot be copied, so the caller moves one in or passes the result of Copy().
        explicit LocalNameVariables(NameList variables) : m_Variables(std::move(variables)) {}

        NameList& Variables() { return m_Variables; }
        const NameList& Variables() const { return m_Variables; }

        bool Exists(std::string_view name) const { return m_Variables.Exists(name); }
        DynamicValue Get(std::string_view name) const { return m_Variables.Get(name); }
        bool Set(std::string_view name, const DynamicValue& value) { return m_Variables.Set(name, value); }
        // Ownership passes with the call: if the list throws on a duplicate name, the value is
        // destroyed and not handed back.
        void Add(std::string name, std::unique_ptr<TValue> value) { m_Variables.Add(std::move(name), std::move(value)); }

        void Serialize(Engine::Archive& ar) override { m_Variables.Serialize(ar); }

    private:
        NameList m_Variables;
    };
}
