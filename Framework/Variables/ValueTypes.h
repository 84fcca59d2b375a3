#pragma once

#include "Engine/Core/IdString.h"
#include "Engine/Serialization/Asset.h"
#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/TValue.h"

#include <concepts>
#include <memory>
#include <typeindex>
#include <vector>

namespace Veltrane::Runtime::Variables
{
    // Names a class at run time so that base classes can be recognised: a probe of Derived is caught
    // by a test for any public base of it.
    struct ClassProbe
    {
        std::type_index Type;
        void (*Throw)();

        template <class T>
        static ClassProbe Of()
        {
            return {typeid(T), [] { throw static_cast<T*>(nullptr); }};
        }
    };

    // The value types that variables can hold, by type identifier. Each value class registers itself
    // once, before the first scene or variable is loaded; registering the same identifier for the same
    // class again does nothing.
    class ValueTypes
    {
    public:
        // Takes any value and answers a new value holding it, or an empty value when it is of another
        // class.
        using CreateFunction = std::unique_ptr<TValue> (*)(const DynamicValue& value);

        struct Entry
        {
            Engine::IdString TypeID;
            std::type_index ValueClass; // the TValue class
            std::type_index HeldClass;  // what it holds
            CreateFunction Create;
            ClassProbe HeldProbe;
            bool (*IsBaseOf)(const ClassProbe& probe); // whether the held class is a base of the probe's
            bool (*HoldsInstance)(const Engine::Asset& asset); // null unless the held class is an asset
        };

        // An identifier already taken by another value class, or a held class already registered under
        // another identifier, is an Engine::ArgumentError.
        template <class TValueClass, class THeld>
            requires std::derived_from<TValueClass, TValue>
        static void Register(const Engine::IdString& typeId, CreateFunction create)
        {
            bool (*holds)(const Engine::Asset&) = nullptr;
            if constexpr (std::derived_from<THeld, Engine::Asset>)
                holds = [](const Engine::Asset& asset) { return dynamic_cast<const THeld*>(&asset) != nullptr; };
            Add(Entry{typeId, typeid(TValueClass), typeid(THeld), create, ClassProbe::Of<THeld>(),
                      [](const ClassProbe& probe) {
                          try
                          {
                              probe.Throw();
                          }
                          catch (THeld*)
                          {
                              return true;
                          }
                          catch (...)
                          {
                          }
                          return false;
                      },
                      holds});
        }

        static bool Contains(const Engine::IdString& typeId);
        static const Entry* Find(const Engine::IdString& typeId);
        // Every registration, in registration order.
        static std::vector<const Entry*> All();

        // A new value of the type holding `value` (converted or none, as the create function decides);
        // null when the identifier is not registered.
        static std::unique_ptr<TValue> Create(const Engine::IdString& typeId, const DynamicValue& value = {});

        // The identifier of the value type that holds T: the one registered for T itself, else for its
        // nearest registered base. Empty when there is none.
        template <class T>
        static Engine::IdString TypeIdOf()
        {
            return TypeIdOf(ClassProbe::Of<T>());
        }
        static Engine::IdString TypeIdOf(const ClassProbe& probe);
        // The same for the run-time class of an asset.
        static Engine::IdString TypeIdOf(const Engine::Asset& asset);

    private:
        static void Add(Entry entry);
    };
}
