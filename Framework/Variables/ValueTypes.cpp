/*
 * Holds the registry that links type identifiers, value classes and the classes they hold. Add
 * keeps identifiers and held classes unique, so exact lookups can stop at the first match.
 * TypeIdOf goes the other way, from a class or asset to an identifier, and falls back to the
 * closest registered base when there is no exact match.
 */
#include "Framework/Variables/ValueTypes.h"

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <fmt/format.h>

#include <deque>
#include <typeinfo>

namespace Veltrane::Runtime::Variables
{
    namespace
    {
        // A deque keeps entries in place as more are added, so pointers handed out stay valid.
        std::deque<ValueTypes::Entry>& Entries()
        {
            // Built on first use, so registration works even during static initialization of
            // another source file.
            static std::deque<ValueTypes::Entry> entries;
            return entries;
        }

        // Of the entries that pass `accepts`, the one whose held class derives from every other's.
        template <class F>
        const ValueTypes::Entry* MostDerived(F&& accepts)
        {
            const ValueTypes::Entry* best = nullptr;
            for (const ValueTypes::Entry& entry : Entries())
            {
                if (!accepts(entry)) continue;
                // If Base and Derived both pass, Derived replaces Base when it comes second and
                // stays when it comes first. Between unrelated classes the earlier registration
                // stays.
                if (!best || best->IsBaseOf(entry.HeldProbe)) best = &entry;
            }
            return best;
        }
    }

    void ValueTypes::Add(Entry entry)
    {
        for (const Entry& existing : Entries())
        {
            if (existing.TypeID == entry.TypeID)
            {
                // Registering the same pair again keeps the first entry and drops the new one,
                // which lets registration run twice.
                if (existing.ValueClass == entry.ValueClass) return;
                throw Engine::ArgumentError(fmt::format("the value type '{}' is already registered for {}",
                                                        entry.TypeID.String(),
                                                        Engine::TypeRegistry::NameOf(existing.ValueClass)));
            }
            // Two identifiers for one held class would make TypeIdOf ambiguous.
            if (existing.HeldClass == entry.HeldClass)
                throw Engine::ArgumentError(fmt::format("{} is already held by the value type '{}'",
                                                        Engine::TypeRegistry::NameOf(entry.HeldClass),
                                                        existing.TypeID.String()));
        }
        Entries().push_back(std::move(entry));
    }

    bool ValueTypes::Contains(const Engine::IdString& typeId) { return Find(typeId) != nullptr; }

    const ValueTypes::Entry* ValueTypes::Find(const Engine::IdString& typeId)
    {
        for (const Entry& entry : Entries())
            if (entry.TypeID == typeId) return &entry;
        return nullptr;
    }

    std::vector<const ValueTypes::Entry*> ValueTypes::All()
    {
        std::vector<const Entry*> all;
        // A snapshot: types added later are missing from it, though its pointers stay valid.
        for (const Entry& entry : Entries()) all.push_back(&entry);
        return all;
    }

    std::unique_ptr<TValue> ValueTypes::Create(const Engine::IdString& typeId, const DynamicValue& value)
    {
        const Entry* entry = Find(typeId);
        // Null tells the caller that the identifier is unknown; IndexList turns it into an
        // exception, TVariable into a variable without a value.
        return entry ? entry->Create(value) : nullptr;
    }

    Engine::IdString ValueTypes::TypeIdOf(const ClassProbe& probe)
    {
        // An exact match wins outright, so the ancestry search runs only for classes that are not
        // registered themselves.
        for (const Entry& entry : Entries())
            if (entry.HeldClass == probe.Type) return entry.TypeID;
        const Entry* found = MostDerived([&](const Entry& entry) { return entry.IsBaseOf(probe); });
        return found ? found->TypeID : Engine::IdString();
    }

    Engine::IdString ValueTypes::TypeIdOf(const Engine::Asset& asset)
    {
        for (const Entry& entry : Entries())
            if (entry.HeldClass == std::type_index(typeid(asset))) return entry.TypeID;
        // HoldsInstance may be unset, so it is tested before the call; entries without it can
        // match only by exact class above.
        const Entry* found =
            MostDerived([&](const Entry& entry) { return entry.HoldsInstance && entry.HoldsInstance(asset); });
        return found ? found->TypeID : Engine::IdString();
    }
}
