/*
 * Keeps an ordered, index-addressed list whose items share one type identifier. Push and Insert
 * build their items through Make, and Serialize rejects empty or foreign items on reading, so the
 * other methods dereference items without a null check. Reads past either end give nothing, and
 * writes there report false.
 */
#include "Framework/Variables/IndexList.h"

#include "Engine/Core/Errors.h"
#include "Framework/Variables/ValueTypes.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltrane::Runtime::Variables
{
    // The list keeps ownership: the pointer dies with its item, on Remove, Clear or a new read.
    const TValue* IndexList::Value(int32_t index) const
    {
        return index >= 0 && index < Count() ? m_Source[static_cast<size_t>(index)].get() : nullptr;
    }

    DynamicValue IndexList::Get(int32_t index) const
    {
        const TValue* value = Value(index);
        return value ? value->Get() : DynamicValue();
    }

    bool IndexList::Set(int32_t index, const DynamicValue& value)
    {
        // True means the index existed, not that the value could be converted.
        if (index < 0 || index >= Count()) return false;
        m_Source[static_cast<size_t>(index)]->Set(value);
        return true;
    }

    std::unique_ptr<TValue> IndexList::Make(const DynamicValue& value) const
    {
        // Create gives null for an unregistered type; throwing here keeps null items out of the
        // list.
        std::unique_ptr<TValue> item = ValueTypes::Create(m_TypeID, value);
        if (!item)
            throw Engine::InvalidOperation(fmt::format("no value type '{}' is registered", m_TypeID.String()));
        return item;
    }

    void IndexList::Push(const DynamicValue& value) { m_Source.push_back(Make(value)); }

    void IndexList::Insert(int32_t index, const DynamicValue& value)
    {
        // Made before the list is touched, so a throw leaves it unchanged.
        std::unique_ptr<TValue> item = Make(value);
        // With three items, index 9 becomes 3 and appends, while -2 becomes 0 and prepends.
        const int32_t at = std::clamp(index, 0, Count());
        m_Source.insert(m_Source.begin() + at, std::move(item));
    }

    bool IndexList::Remove(int32_t index)
    {
        if (index < 0 || index >= Count()) return false;
        m_Source.erase(m_Source.begin() + index);
        return true;
    }

    IndexList IndexList::Copy() const
    {
        IndexList copy(m_TypeID);
        copy.m_Source.reserve(m_Source.size());
        for (const auto& value : m_Source) copy.m_Source.push_back(value->Copy());
        return copy;
    }

    void IndexList::Serialize(Engine::Archive& ar)
    {
        ar("m_TypeID", m_TypeID);
        ar("m_Source", m_Source);
        if (!ar.IsReading()) return;
        for (size_t i = 0; i < m_Source.size(); ++i)
        {
            // The type check below dereferences the item, so it relies on Fail not returning for
            // an empty one.
            if (!m_Source[i]) ar.Fail(fmt::format("m_Source: item {} has no value", i));
            if (!(m_Source[i]->TypeID() == m_TypeID))
                ar.Fail(fmt::format("m_Source: item {} is a '{}' in a list of '{}'", i, m_Source[i]->TypeID().String(),
                                    m_TypeID.String()));
        }
    }
}
