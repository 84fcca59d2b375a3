#pragma once

#include "Engine/Serialization/Archive.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltrane::Runtime::Variables
{
    // Which item of a list variable a field reads or writes. Stored polymorphically
    // ({"$type": "ListPickIndex", "m_Index": 2}).
    class TListPick
    {
    public:
        virtual ~TListPick() = default;

        // The index picked in a list of `count` items; -1 when there is none to pick.
        virtual int32_t Index(int32_t count) const = 0;
        // "First", "Last", "2".
        virtual std::string String() const = 0;

        virtual void Serialize(Engine::Archive&) {}
    };

    class ListPickFirst : public TListPick
    {
    public:
        int32_t Index(int32_t count) const override { return count > 0 ? 0 : -1; }
        std::string String() const override { return "First"; }
    };

    class ListPickLast : public TListPick
    {
    public:
        int32_t Index(int32_t count) const override { return count > 0 ? count - 1 : -1; }
        std::string String() const override { return "Last"; }
    };

    // A fixed index; past either end picks nothing.
    class ListPickIndex : public TListPick
    {
    public:
        ListPickIndex() = default;
        explicit ListPickIndex(int32_t index) : m_Index(index) {}

        int32_t Index(int32_t count) const override { return m_Index >= 0 && m_Index < count ? m_Index : -1; }
        std::string String() const override { return std::to_string(m_Index); }
        void Serialize(Engine::Archive& ar) override { ar("m_Index", m_Index); }

    private:
        int32_t m_Index = 0;
    };
}
