/*
 * Carries what a class says about itself at registration through to the JSON that the editor's
 * pickers are described by. An entry is split in two: the part Engine::TypeInfo can hold goes to
 * the type registry, and the rest goes to the Catalogue singleton under the same class name.
 * CatalogueJson joins the halves again by that name, then adds the class's stored fields and the
 * sections of the describers. It reads both registries as they stand, so classes, extras and
 * describers must be registered before it is called.
 */
#include "Framework/Common/Catalogue.h"

#include "Framework/Common/Marker.h"

#include "Engine/Core/Text.h"
#include "Engine/Scene/Component.h"
#include "Engine/Serialization/Asset.h"

#include <fmt/format.h>

namespace Veltrane::Runtime::Common
{
    std::string Version::Text(int32_t encoded)
    {
        // Zero gives an empty string rather than "0.0.0". Otherwise 10203 decodes as 10203 / 10000
        // = 1, 102 % 100 = 2 and 10203 % 100 = 3, giving "1.2.3".
        if (encoded == 0) return {};
        Version version = Decode(encoded);
        return fmt::format("{}.{}.{}", version.Major, version.Minor, version.Patch);
    }

    std::unique_ptr<EditorIcon> IconRef::Create() const
    {
        // Tint already holds the resolved colour, so ThemeKind plays no part in making the icon.
        return IconRegistry::Instance().Create(Name, Tint, Overlay);
    }

    Catalogue& Catalogue::Instance()
    {
        // Built on the first call, so registration code can use it whatever order static objects
        // are initialised in.
        static Catalogue catalogue;
        return catalogue;
    }

    const CatalogueExtras* Catalogue::FindExtras(std::string_view name) const
    {
        // The map compares with std::less<>, so the view is looked up without building a string.
        // Map nodes do not move, so the pointer stays good while further classes are added.
        auto found = m_Extras.find(name);
        return found == m_Extras.end() ? nullptr : &found->second;
    }

    void Catalogue::AddExtras(const std::string& name, CatalogueExtras extras)
    {
        // emplace leaves an existing entry alone. Overwriting here would pair new extras with the
        // older TypeInfo that the registry keeps for the same name.
        m_Extras.emplace(name, std::move(extras));
    }

    void Catalogue::AddDescriber(const std::string& key, Describer describer)
    {
        // The key becomes a JSON key beside the built-in ones, and describers are applied last, so
        // a key such as "Title" would replace the built-in value.
        m_Describers.emplace(key, std::move(describer));
    }

    namespace Detail
    {
        Engine::TypeInfo ToTypeInfo(const CatalogueEntry& entry)
        {
            // The class name is not set here because RegisterNode passes it to Register
            // separately. A field added to CatalogueEntry has to be copied here or in ToExtras, or
            // it never reaches the catalogue.
            Engine::TypeInfo info;
            info.Title = entry.Title;
            info.Category = entry.Category;
            info.Description = entry.Description;
            info.Keywords = entry.Keywords;
            info.Parameters = entry.Parameters;
            // Minor and patch must stay below 100 to survive decoding: 1.100.0 would encode as
            // 20000 and read back as 2.0.0.
            info.Version = entry.Version.Encoded();
            info.MenuPath = entry.MenuPath;
            info.DefaultName = entry.DefaultName;
            info.Icon = entry.Icon.Name;
            info.ExecutionOrder = entry.ExecutionOrder;
            info.MenuOrder = entry.MenuOrder;
            return info;
        }

        // The bases are taken by value so they can be trimmed in place and moved on.
        // "A::B::Instruction" becomes "Instruction". Names containing '<' are left whole, because
        // the last "::" may lie inside the template arguments and "List<A::B>" would be cut to
        // "B>".
        CatalogueExtras ToExtras(const CatalogueEntry& entry, std::vector<std::string> bases)
        {
            // Abstract bases are not registered and come as C++ names; designers read the class name.
            for (std::string& base : bases)
                if (size_t colon = base.rfind("::"); colon != std::string::npos && base.find('<') == std::string::npos)
                    base.erase(0, colon + 2);
            return CatalogueExtras{entry.Icon, entry.Example, entry.HideLabels, std::move(bases)};
        }
    }

    std::string CatalogueTitle(const std::type_info& type, std::string_view fallback)
    {
        // An unregistered type gets the fallback, a registered one its title, and one registered
        // with an empty title a readable form of its stored name.
        const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find(type);
        if (!record) return std::string(fallback);
        if (!record->Info().Title.empty()) return record->Info().Title;
        return Engine::Text::Humanize(record->Name());
    }

    namespace
    {
        nlohmann::json ColorJson(const Engine::Color& color)
        {
            return {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
        }
    }

    nlohmann::json FieldsJson(const std::vector<Engine::Archive::FieldNote>& notes, const nlohmann::json& written,
                              const std::string& parent)
    {
        // The notes are one flat list in which Parent holds a path, and each call picks out the
        // children of one path. The root is "", the fields of an object "Pos" have the parent
        // "/Pos", and those of the elements of a list "Items" have "/Items/[]". Recursion rebuilds
        // the tree, keeping the order of the notes.
        nlohmann::json fields = nlohmann::json::array();
        for (const Engine::Archive::FieldNote& note : notes)
        {
            if (note.Parent != parent) continue;
            // A key that was not written gives a null default. The is_object test matters in
            // nested calls, where the parent's own value may be null.
            const nlohmann::json value = written.is_object() && written.contains(note.Key) ? written.at(note.Key) : nlohmann::json();
            nlohmann::json field = {{"Key", note.Key}, {"Kind", note.Kind}, {"Default", value}};
            // A plain object's own fields, so that the shape can be written from here.
            if (note.Kind == "object")
                if (nlohmann::json inner = FieldsJson(notes, value, parent + "/" + note.Key); !inner.empty())
                    field["Fields"] = std::move(inner);
            // Element fields take their defaults from the sample element in the note, not from the
            // list's own value.
            if (!note.Item.is_null())
                field["Item"] = {{"Default", note.Item}, {"Fields", FieldsJson(notes, note.Item, parent + "/" + note.Key + "/[]")}};
            fields.push_back(std::move(field));
        }
        return fields;
    }

    nlohmann::json ClassFieldsJson(const Engine::TypeRecord& record)
    {
        std::vector<Engine::Archive::FieldNote> notes;
        nlohmann::json written;
        // One call fills both the values and the notes, so the paths and keys in the two match.
        Engine::TypeRegistry::WriteDefaults(record, written, notes);
        return FieldsJson(notes, written, "");
    }

    nlohmann::json CatalogueJson()
    {
        // An explicit array prints as [] when nothing is registered, where a default json value
        // would print as null.
        nlohmann::json classes = nlohmann::json::array();
        for (const Engine::TypeRecord* record : Engine::TypeRegistry::Instance().All())
        {
            const Engine::TypeInfo& info = record->Info();
            nlohmann::json parameters = nlohmann::json::array();
            for (const auto& [name, note] : info.Parameters) parameters.push_back({{"Name", name}, {"Note", note}});

            nlohmann::json entry = {
                {"Name", info.Name},
                {"Title", info.Title},
                {"Category", info.Category},
                {"Description", info.Description},
                {"Keywords", info.Keywords},
                {"Parameters", parameters},
                {"Version", Version::Text(info.Version)},
                {"MenuPath", info.MenuPath},
                {"DefaultName", info.DefaultName},
                {"Icon", info.Icon},
                {"ExecutionOrder", info.ExecutionOrder},
            };
            // Left out when unset, so that a reader can tell "no order given" from an order of 0.
            if (info.MenuOrder) entry["MenuOrder"] = *info.MenuOrder;
            try
            {
                // The right side is evaluated before entry["Fields"] is created, so an entry ends
                // up with Fields or FieldsError but not both.
                entry["Fields"] = ClassFieldsJson(*record);
            }
            catch (const std::exception& error)
            {
                // A class that cannot be made on its own still has its entry.
                entry["FieldsError"] = error.what();
            }
            if (const CatalogueExtras* extras = Catalogue::Instance().FindExtras(info.Name))
            {
                if (!extras->Icon.Name.empty())
                {
                    // IconTint has two shapes: a string naming the theme colour, or an object with
                    // r, g, b and a. The explicit json conversion gives both branches of the
                    // conditional one type.
                    entry["IconTint"] = extras->Icon.ThemeKind ? nlohmann::json(std::string(Engine::EnumToString(*extras->Icon.ThemeKind)))
                                                               : ColorJson(extras->Icon.Tint);
                    entry["IconOverlay"] = std::string(Engine::EnumToString(extras->Icon.Overlay));
                }
                if (!extras->Example.empty()) entry["Example"] = extras->Example;
                if (extras->HideLabels) entry["HideLabels"] = true;
                entry["Bases"] = extras->Bases;
            }
            // Describers run outside the try above, so an exception from one ends the whole
            // catalogue. A describer that does not apply returns nullopt and adds no key.
            for (const auto& [key, describe] : Catalogue::Instance().Describers())
                if (std::optional<nlohmann::json> section = describe(*record)) entry[key] = std::move(*section);
            classes.push_back(std::move(entry));
        }
        return classes;
    }

    void RegisterCommon()
    {
        Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
        types.DescribeKind<Engine::Component>("a component", "components go in an object's m_Components");
        types.DescribeKind<Engine::Asset>("an asset", "assets are files of their own, referred to as {\"$asset\": \"path\"}");
        IconRegistry& icons = IconRegistry::Instance();
        // The text is the lookup key that IconRef::Name must match exactly; with a name that is
        // not registered, IconRef::Create returns null.
        icons.Register<IconEmpty>("IconEmpty");
        icons.Register<IconNameVariable>("IconNameVariable");
        icons.Register<IconListVariable>("IconListVariable");
        icons.Register<IconShieldSolid>("IconShieldSolid");
        icons.Register<IconShieldOutline>("IconShieldOutline");
        icons.Register<IconBullsEye>("IconBullsEye");
        icons.Register<IconTarget>("IconTarget");
        icons.Register<IconSelf>("IconSelf");
        icons.Register<IconPlayer>("IconPlayer");
        icons.Register<IconCharacter>("IconCharacter");
        icons.Register<IconTimer>("IconTimer");
        icons.Register<IconReaction>("IconReaction");
        icons.Register<IconNumber>("IconNumber");
        icons.Register<IconToggleOn>("IconToggleOn");
        icons.Register<IconString>("IconString");
        icons.Register<IconColor>("IconColor");
        icons.Register<IconVector3>("IconVector3");
        icons.Register<IconArrowRight>("IconArrowRight");
        icons.Register<IconRotation>("IconRotation");
        icons.Register<IconLocation>("IconLocation");
        icons.Register<IconMarker>("IconMarker");
        icons.Register<IconCubeSolid>("IconCubeSolid");
        icons.Register<IconSprite>("IconSprite");
        icons.Register<IconTexture>("IconTexture");
        icons.Register<IconAudioClip>("IconAudioClip");
        icons.Register<IconAnimationClip>("IconAnimationClip");
        icons.Register<IconMaterial>("IconMaterial");
        icons.Register<IconTrigger>("IconTrigger");
        icons.Register<IconInstructions>("IconInstructions");
        icons.Register<IconConditions>("IconConditions");
        icons.Register<IconActions>("IconActions");

        // Only the icon's name is stored here, so the icon is not looked up until someone calls
        // IconRef::Create. Using a ThemeColor keeps the kind, and the catalogue then prints the
        // tint by name.
        RegisterNode<Marker, Engine::Component>(
            "Marker", {.Title = "Marker",
                       .Category = "Scene/Marker",
                       .Description = "Marks a point in the scene and the direction to face there",
                       .Keywords = {"Point", "Direction", "Location", "Position", "Spot"},
                       .MenuPath = "Veltrane/Marker",
                       .Icon = {"IconMarker", ThemeColor::Yellow}});
    }
}
