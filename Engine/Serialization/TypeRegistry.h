#pragma once

#include "Engine/Serialization/Archive.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine
{
    // Catalogue metadata of a registered class, as the design gives it. A plain record others fill in,
    // usually with designated initialisers (every member has an initialiser, so omitting some is quiet).
    struct TypeInfo
    {
        std::string Name{};        // the exact stored class name; set from the registered name
        std::string Title{};
        std::string Category{};
        std::string Description{};
        std::vector<std::string> Keywords{};
        std::vector<std::pair<std::string, std::string>> Parameters{}; // name, note
        int Version = 0;
        std::string MenuPath{};
        std::string DefaultName{};
        std::string Icon{};        // icon class name
        int ExecutionOrder = 0;
        std::optional<int> MenuOrder{}; // an asset's place in the creation menu, where the design gives one
    };

    // One registered class: its metadata, how to make it, and the bases it may be stored as.
    class TypeRecord
    {
    public:
        const TypeInfo& Info() const noexcept { return m_Info; }
        const std::string& Name() const noexcept { return m_Info.Name; }
        std::type_index Type() const noexcept { return m_Type; }

        template <class Base>
        bool IsA() const
        {
            return m_Bases.contains(typeid(Base));
        }

        // A new object from the class's factory; null when the class was not registered as a Base.
        template <class Base>
        std::unique_ptr<Base> Create() const
        {
            auto base = m_Bases.find(typeid(Base));
            if (base == m_Bases.end()) return nullptr;
            void* object = m_Create();
            return std::unique_ptr<Base>(object ? static_cast<Base*>(base->second.Up(object)) : nullptr);
        }

    private:
        friend class TypeRegistry;
        friend class Archive;

        // Pointer adjustments between the class and one of its bases, through void*.
        struct BaseCast
        {
            void* (*Up)(void* derived);
            void* (*Down)(void* base);
        };

        TypeRecord(TypeInfo info, std::type_index type) : m_Info(std::move(info)), m_Type(type) {}

        TypeInfo m_Info;
        std::type_index m_Type;
        std::unordered_map<std::type_index, BaseCast> m_Bases;
        std::function<void*()> m_Create;      // answers a new Derived, or null
        void (*m_Destroy)(void* derived) = nullptr;
        void (*m_Serialize)(void* derived, Archive& ar) = nullptr; // Members<Derived>, with Derived's hooks
    };

    // Process-wide map from exact class names to factories and catalogue metadata. Polymorphic fields
    // store "$type": "ClassName" and read back through here. Register at start-up, before loading;
    // registering is not synchronised. Registration in a static initialiser of a static library is
    // dropped by the linker when nothing else in its file is used, so each layer offers a function
    // that registers its classes and callers run it (registering again is harmless).
    class TypeRegistry
    {
    public:
        static TypeRegistry& Instance();

        // Registers Derived under `name`, storable in fields of Derived itself and of each listed base
        // (list every base a field may name: an intermediate class is not found on its own).
        // The same name for the same class again is harmless; a name or class already used otherwise
        // is an ArgumentError.
        template <class Derived, class... Bases>
            requires std::is_default_constructible_v<Derived>
        const TypeRecord& Register(std::string name, TypeInfo info = {})
        {
            return Register<Derived, Bases...>(std::move(name), std::move(info),
                                               [] { return std::make_unique<Derived>(); });
        }

        // With a factory, for classes that need more than default construction (graph nodes build
        // their ports).
        template <class Derived, class... Bases>
        const TypeRecord& Register(std::string name, TypeInfo info, std::function<std::unique_ptr<Derived>()> factory)
        {
            static_assert(Serializable<Derived>, "a registered class needs Serialize(Archive&)");
            static_assert((std::derived_from<Derived, Bases> && ...), "each listed base must be a public base");
            static_assert((std::has_virtual_destructor_v<Bases> && ...), "each listed base needs a virtual destructor");
            info.Name = name;
            std::unique_ptr<TypeRecord> record(new TypeRecord(std::move(info), typeid(Derived)));
            record->m_Create = [factory = std::move(factory)]() -> void* { return factory().release(); };
            record->m_Destroy = [](void* object) { delete static_cast<Derived*>(object); };
            record->m_Serialize = [](void* object, Archive& ar) { ar.Members(*static_cast<Derived*>(object)); };
            AddBase<Derived, Derived>(*record);
            (AddBase<Derived, Bases>(*record), ...);
            return Add(std::move(record));
        }

        const TypeRecord* Find(std::string_view name) const;
        const TypeRecord* Find(std::type_index type) const;
        template <class T>
        const TypeRecord* Find() const
        {
            return Find(typeid(T));
        }

        // Every registered class, sorted by name (for catalogues).
        std::vector<const TypeRecord*> All() const;

        // A new object of the named class; null when the name is unknown or not registered as a Base.
        template <class Base>
        std::unique_ptr<Base> Create(std::string_view name) const
        {
            const TypeRecord* record = Find(name);
            return record ? record->Create<Base>() : nullptr;
        }

        // The registered name of a type, or its C++ name when it is not registered (for messages).
        static std::string NameOf(std::type_index type);
        // The registered name, or the C++ name without its namespaces: what a designer can look up.
        static std::string DesignerName(std::type_index type);

        // Writes a new object of the class, as made by its factory, into `out`, noting each field in
        // write order: what a newly created one stores. Throws what writing throws.
        static void WriteDefaults(const TypeRecord& record, nlohmann::json& out, std::vector<Archive::FieldNote>& notes);

        // How designers call the classes stored as a Base, for messages: `noun` with its article ("a
        // condition") and, optionally, where such classes go ("conditions go in m_Conditions"). The
        // first description of a base stays; a class answers the first described base it is registered as.
        template <class Base>
        void DescribeKind(std::string noun, std::string where = {})
        {
            if (std::find_if(m_Kinds.begin(), m_Kinds.end(), [](const Kind& kind) { return kind.Base == typeid(Base); }) ==
                m_Kinds.end())
                m_Kinds.push_back({typeid(Base), std::move(noun), std::move(where)});
        }
        // A kind that a small family of classes fills (the property kinds): `noun` without its article
        // ("number property"); a field of it is noted with the classes it takes, which a designer
        // picks from ("number property (kinds: GetDecimalConstant, ...)").
        template <class Base>
        void DescribeListedKind(std::string noun)
        {
            AddListedKind(typeid(Base), std::move(noun));
        }
        // The noun of a type as a field wanting it says it ("a condition", "a Shape").
        std::string KindNoun(std::type_index type) const;
        // How the catalogue notes a field that holds a class stored as `type`.
        std::string FieldKind(std::type_index type) const;
        // "unknown class 'X'", with the nearest registered names among those a field of `wanted` takes.
        std::string UnknownClassMessage(std::string_view name, std::type_index wanted) const;
        // Why `record` cannot go in a field of `wanted`, in designers' words.
        std::string WrongKindMessage(const TypeRecord& record, std::type_index wanted) const;

    private:
        template <class Derived, class Base>
        static void AddBase(TypeRecord& record)
        {
            record.m_Bases.emplace(typeid(Base), TypeRecord::BaseCast{
                [](void* derived) -> void* { return static_cast<Base*>(static_cast<Derived*>(derived)); },
                [](void* base) -> void* {
                    if constexpr (std::is_same_v<Base, Derived>)
                        return base;
                    else
                        return dynamic_cast<Derived*>(static_cast<Base*>(base));
                }});
        }

        const TypeRecord& Add(std::unique_ptr<TypeRecord> record);
        void AddListedKind(std::type_index base, std::string noun);

        struct Kind
        {
            std::type_index Base;
            std::string Noun;
            std::string Where;
            // Without its article; set for listed kinds only.
            std::string Listed{};
        };

        std::map<std::string, std::unique_ptr<TypeRecord>, std::less<>> m_ByName;
        std::vector<Kind> m_Kinds;
        std::unordered_map<std::type_index, const TypeRecord*> m_ByType;
    };
}
