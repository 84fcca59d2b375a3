#pragma once

#include "Framework/Common/EditorIcon.h"

#include "Engine/Core/Math.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Common
{
    // A node's version as designers read it ("1.0.3"). TypeInfo keeps it as one integer,
    // major x 10000 + minor x 100 + patch, so 0.0.1 is 1 and 1.0.3 is 10003; 0 means none.
    struct Version
    {
        int32_t Major = 0;
        int32_t Minor = 0;
        int32_t Patch = 0;

        constexpr int32_t Encoded() const { return Major * 10000 + Minor * 100 + Patch; }
        static constexpr Version Decode(int32_t encoded)
        {
            return {encoded / 10000, encoded / 100 % 100, encoded % 100};
        }
        // "major.minor.patch"; empty for 0.
        static std::string Text(int32_t encoded);

        friend constexpr bool operator==(const Version&, const Version&) = default;
    };

    // The editor icon a class is shown with: an icon class name (from IconRegistry), its tint and
    // an optional overlay. The tint is a theme colour kind, or a plain colour where the design
    // gives one (timeline clips in their track's colour).
    struct IconRef
    {
        IconRef() = default;
        IconRef(std::string name, ThemeColor color, IconOverlay overlay = IconOverlay::None)
            : Name(std::move(name)), ThemeKind(color), Tint(Theme::Get(color)), Overlay(overlay)
        {
        }
        IconRef(std::string name, const Engine::Color& tint, IconOverlay overlay = IconOverlay::None)
            : Name(std::move(name)), Tint(tint), Overlay(overlay)
        {
        }

        std::string Name;
        std::optional<ThemeColor> ThemeKind; // none when the tint is a plain colour
        Engine::Color Tint;
        IconOverlay Overlay = IconOverlay::None;

        // The icon itself; null when no class of that name is registered.
        std::unique_ptr<EditorIcon> Create() const;
    };

    // Everything the editor's pickers show for one class. Passed once, at registration.
    // Every member has a default, so designated initialisers may name only what a class has.
    struct CatalogueEntry
    {
        std::string Title{};
        std::string Category{};
        std::string Description{};
        std::vector<std::string> Keywords{};
        std::vector<std::pair<std::string, std::string>> Parameters{}; // name, note, in field order
        Common::Version Version{};
        std::string MenuPath{};     // creation menu of assets and components ("Veltrane/Melee/Skill")
        std::string DefaultName{};  // the name a newly created asset gets
        IconRef Icon{};
        std::string Example{};      // an extra note some nodes carry
        bool HideLabels = false;  // the kind's fields are drawn without labels
        int32_t ExecutionOrder = 0;
        std::optional<int32_t> MenuOrder{}; // place of an asset in the creation menu, where one is given
    };

    // What the catalogue keeps beyond Engine::TypeInfo, by class name.
    struct CatalogueExtras
    {
        IconRef Icon;
        std::string Example;
        bool HideLabels = false;
        std::vector<std::string> Bases; // the bases the class was registered as, by name
    };

    class Catalogue
    {
    public:
        static Catalogue& Instance();

        // Null for a class registered without a catalogue entry (straight through TypeRegistry).
        const CatalogueExtras* FindExtras(std::string_view name) const;

        // Keeps the first extras given for a name, as TypeRegistry keeps the first info.
        void AddExtras(const std::string& name, CatalogueExtras extras);

        // A section the catalogue prints under `key` for every class that answers one (none for the
        // rest). Layers add what their base classes tell the editor, so the catalogue need not know
        // them. The first describer given for a key stays.
        using Describer = std::function<std::optional<nlohmann::json>(const Engine::TypeRecord&)>;
        void AddDescriber(const std::string& key, Describer describer);
        // The same for every class registered as a Base, described from a new object of it.
        template <class Base, class F>
        void AddDescriber(const std::string& key, F describe)
        {
            AddDescriber(key, Describer([describe](const Engine::TypeRecord& record) -> std::optional<nlohmann::json> {
                if (!record.IsA<Base>()) return std::nullopt;
                std::unique_ptr<Base> object = record.Create<Base>();
                if (!object) return std::nullopt;
                return describe(static_cast<const Base&>(*object));
            }));
        }
        const std::map<std::string, Describer, std::less<>>& Describers() const { return m_Describers; }

    private:
        std::map<std::string, CatalogueExtras, std::less<>> m_Extras;
        std::map<std::string, Describer, std::less<>> m_Describers;
    };

    namespace Detail
    {
        Engine::TypeInfo ToTypeInfo(const CatalogueEntry& entry);
        CatalogueExtras ToExtras(const CatalogueEntry& entry, std::vector<std::string> bases);
    }

    // Registers a class under its stored name with its catalogue entry, storable in fields of each
    // listed base (list every base a field may name). Registering the same class again is harmless;
    // the first entry stays. A name or class already used otherwise is an Engine::ArgumentError.
    //
    //     Common::RegisterNode<InstructionMeleeInputExecute, VisualScripting::Instruction>(
    //         "InstructionMeleeInputExecute", {.Title = "Input Execute", .Category = "Melee/Input/Input Execute", ...});
    template <class T, class... Bases>
    const Engine::TypeRecord& RegisterNode(const std::string& name, const CatalogueEntry& entry)
    {
        const Engine::TypeRecord& record =
            Engine::TypeRegistry::Instance().Register<T, Bases...>(name, Detail::ToTypeInfo(entry));
        Catalogue::Instance().AddExtras(name, Detail::ToExtras(entry, {Engine::TypeRegistry::NameOf(typeid(Bases))...}));
        return record;
    }

    // The same, for classes that need more than default construction.
    template <class T, class... Bases>
    const Engine::TypeRecord& RegisterNode(const std::string& name, const CatalogueEntry& entry,
                                           std::function<std::unique_ptr<T>()> factory)
    {
        const Engine::TypeRecord& record = Engine::TypeRegistry::Instance().Register<T, Bases...>(
            name, Detail::ToTypeInfo(entry), std::move(factory));
        Catalogue::Instance().AddExtras(name, Detail::ToExtras(entry, {Engine::TypeRegistry::NameOf(typeid(Bases))...}));
        return record;
    }

    // The catalogue title of a registered class, or its name humanized when it has none, or
    // `fallback` for a class never registered. Node titles default to this.
    std::string CatalogueTitle(const std::type_info& type, std::string_view fallback = {});

    // The stored fields of a class in the order it stores them: for each its JSON key, the kind of
    // value and what a new object holds ("Default"); a plain object's own fields nested under "Fields".
    nlohmann::json ClassFieldsJson(const Engine::TypeRecord& record);

    // Every registered class, sorted by class name, with every field of its TypeInfo, its catalogue
    // extras and its stored fields: what designers see (`arena catalogue`).
    nlohmann::json CatalogueJson();

    // Registers what Framework/Common offers (the Marker component and the framework's icons).
    // Call before the first scene loads; calling it again is harmless.
    void RegisterCommon();
}
