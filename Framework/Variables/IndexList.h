#pragma once

#include "Engine/Core/IdString.h"
#include "Engine/Serialization/Archive.h"
#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/TValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Variables
{
    // An ordered list of values of one type. Stored as "m_TypeID": "number" and "m_Source": [values];
    // an item of another type than the list's is an error.
    class IndexList
    {
    public:
        IndexList() = default;
        explicit IndexList(const Engine::IdString& typeId) : m_TypeID(typeId) {}
        IndexList(IndexList&&) noexcept = default;
        IndexList& operator=(IndexList&&) noexcept = default;

        const Engine::IdString& TypeID() const { return m_TypeID; }
        int32_t Count() const { return static_cast<int32_t>(m_Source.size()); }
        const TValue* Value(int32_t index) const;

        // None past either end.
        DynamicValue Get(int32_t index) const;
        // Writes into the item, whose value converts it; past either end nothing changes and it answers
        // false.
        bool Set(int32_t index, const DynamicValue& value);

        // New items are values of the list's type made from `value`. An Engine::InvalidOperation when
        // the list's type is not registered.
        void Push(const DynamicValue& value);
        // Index clamped to [0, Count].
        void Insert(int32_t index, const DynamicValue& value);
        // Nothing past either end.
        bool Remove(int32_t index);
        void Clear() { m_Source.clear(); }

        IndexList Copy() const;

        void Serialize(Engine::Archive& ar);

    private:
        std::unique_ptr<TValue> Make(const DynamicValue& value) const;

        Engine::IdString m_TypeID;
        std::vector<std::unique_ptr<TValue>> m_Source;
    };
}
