#pragma once

#include "Framework/VisualScripting/Condition.h"

#include "Framework/Common/Args.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::VisualScripting
{
    // An ordered list of conditions that holds when all of them hold; an empty list holds.
    //
    // Stored as m_Conditions, an array of polymorphic conditions. An empty slot (null) counts as
    // a condition that holds. Copies share the same conditions, as references to one list do;
    // reading a list never changes a copy made before.
    class ConditionList
    {
    public:
        using Items = std::vector<std::unique_ptr<Condition>>;

        ConditionList() : m_Conditions(std::make_shared<Items>()) {}
        explicit ConditionList(Items conditions) : m_Conditions(std::make_shared<Items>(std::move(conditions))) {}

        // Checks every condition in order, anew on every call, stopping at the first that fails.
        bool Check(const Common::Args& args) const;

        size_t Length() const { return m_Conditions->size(); }
        bool IsEmpty() const { return m_Conditions->empty(); }
        // Null past the end or for an empty slot.
        Condition* Get(size_t index) const;
        void Add(std::unique_ptr<Condition> condition);

        void Serialize(Engine::Archive& ar);

    private:
        std::shared_ptr<Items> m_Conditions;
    };
}
