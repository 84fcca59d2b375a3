/*
 * Puts an IndexList on a scene object by forwarding each call to it, so range checks, conversion
 * and errors are those of the list. The component adds no state of its own.
 */
#pragma once

#include "Engine/Core/IdString.h"
#include "Engine/Scene/Component.h"
#include "Engine/Serialization/Archive.h"
#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/IndexList.h"

#include <cstdint>

namespace Veltrane::Runtime::Variables
{
    // An ordered list of values of one type carried by a scene object. Stored as
    // {"$type": "LocalListVariables", "m_TypeID": "number", "m_Source": [...]}.
    class LocalListVariables : public Engine::Component
    {
    public:
        LocalListVariables() = default;
        // The type is set here or by reading; there is no setter for it.
        explicit LocalListVariables(const Engine::IdString& typeId) : m_List(typeId) {}

        IndexList& List() { return m_List; }
        const IndexList& List() const { return m_List; }

        const Engine::IdString& TypeID() const { return m_List.TypeID(); }
        int32_t Count() const { return m_List.Count(); }
        DynamicValue Get(int32_t index) const { return m_List.Get(index); }
        bool Set(int32_t index, const DynamicValue& value) { return m_List.Set(index, value); }
        void Push(const DynamicValue& value) { m_List.Push(value); }
        void Insert(int32_t index, const DynamicValue& value) { m_List.Insert(index, value); }
        bool Remove(int32_t index) { return m_List.Remove(index); }
        void Clear() { m_List.Clear(); }

        // The list writes straight into this component's object, which puts its fields beside
        // "$type" with no nested object.
        void Serialize(Engine::Archive& ar) override { m_List.Serialize(ar); }

    private:
        // IndexList moves but does not copy, so this component has no implicit copy either;
        // List().Copy() duplicates the values.
        IndexList m_List;
    };
}
