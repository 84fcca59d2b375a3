/*
 * Keeps the process-wide table of registered classes, found by stored name or by C++ type, and
 * words the error messages and field notes drawn from it. m_ByName owns the records and m_ByType
 * points at the same ones, so an entry has to go into both. A record's m_Bases says which fields
 * may hold the class; the kind list, the suggestions and the wrong-kind message all rest on it.
 */
#include "Engine/Serialization/TypeRegistry.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Text.h"

#include <fmt/format.h>

#include <cxxabi.h>

#include <cstdlib>

namespace Engine
{
    namespace
    {
        // __cxa_demangle returns a malloc'd buffer, so it is copied into the string first and then
        // released with free. On failure the raw name is kept, and freeing null does nothing.
        std::string Demangle(const char* name)
        {
            int status = 0;
            char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
            std::string text = status == 0 && readable ? readable : name;
            std::free(readable);
            return text;
        }
    }

    TypeRegistry& TypeRegistry::Instance()
    {
        // Built on the first call, so a registration that runs during static initialisation finds
        // it ready whatever the order of the source files.
        static TypeRegistry registry;
        return registry;
    }

    const TypeRecord& TypeRegistry::Add(std::unique_ptr<TypeRecord> record)
    {
        const std::string& name = record->Name();
        if (name.empty()) throw ArgumentError("a registered class needs a name");
        if (auto existing = m_ByName.find(name); existing != m_ByName.end())
        {
            // Registering the same class again under the same name is allowed: the first record
            // stays and the new one is dropped. Only a different class under that name is an
            // error.
            if (existing->second->Type() == record->Type()) return *existing->second;
            throw ArgumentError(fmt::format("class name '{}' is already registered for {}", name,
                                            Demangle(existing->second->Type().name())));
        }
        // One class has one name; otherwise looking up a name by type would have two answers.
        if (auto existing = m_ByType.find(record->Type()); existing != m_ByType.end())
            throw ArgumentError(fmt::format("{} is already registered as '{}'", Demangle(record->Type().name()),
                                            existing->second->Name()));
        // Taken before the move below. Moving the unique_ptr leaves the record at its address, so
        // this reference and the pointer in m_ByType stay valid.
        const TypeRecord& added = *record;
        m_ByType.emplace(record->Type(), &added);
        m_ByName.emplace(name, std::move(record));
        return added;
    }

    const TypeRecord* TypeRegistry::Find(std::string_view name) const
    {
        auto found = m_ByName.find(name);
        return found == m_ByName.end() ? nullptr : found->second.get();
    }

    const TypeRecord* TypeRegistry::Find(std::type_index type) const
    {
        auto found = m_ByType.find(type);
        return found == m_ByType.end() ? nullptr : found->second;
    }

    std::vector<const TypeRecord*> TypeRegistry::All() const
    {
        std::vector<const TypeRecord*> records;
        records.reserve(m_ByName.size());
        for (const auto& [name, record] : m_ByName) records.push_back(record.get());
        return records;
    }

    std::string TypeRegistry::NameOf(std::type_index type)
    {
        if (const TypeRecord* record = Instance().Find(type)) return record->Name();
        // An unregistered type keeps its full namespace here, while DesignerName shortens it.
        return Demangle(type.name());
    }

    std::string TypeRegistry::DesignerName(std::type_index type)
    {
        if (const TypeRecord* record = Instance().Find(type)) return record->Name();
        std::string name = Demangle(type.name());
        // "Engine::Slash" becomes "Slash". A template name stays whole, because its last "::" may
        // lie inside the arguments: "Engine::Box<Engine::Item>" would be cut to "Item>".
        if (name.find('<') == std::string::npos)
            if (size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
        return name;
    }

    void TypeRegistry::WriteDefaults(const TypeRecord& record, nlohmann::json& out, std::vector<Archive::FieldNote>& notes)
    {
        // Holds the temporary object so that it is destroyed through its own record even when
        // serialising throws.
        struct Owner
        {
            const TypeRecord& Record;
            void* Object;
            ~Owner()
            {
                if (Object) Record.m_Destroy(Object);
            }
        } owner{record, record.m_Create()};
        if (!owner.Object) throw InvalidOperation(fmt::format("the factory of class '{}' made no object", record.Name()));
        // Drops whatever the caller had in `out`. The object comes straight from the factory, so
        // the values written are the defaults of the class; the notes must be attached before
        // m_Serialize visits the fields.
        out = nlohmann::json::object();
        Archive ar = Archive::Writer(out);
        ar.NoteFields(&notes);
        record.m_Serialize(owner.Object, ar);
    }

    namespace
    {
        std::string WithArticle(const std::string& noun)
        {
            const bool vowel = !noun.empty() && std::string_view("AEIOUaeiou").find(noun[0]) != std::string_view::npos;
            return (vowel ? "an " : "a ") + noun;
        }
    }

    void TypeRegistry::AddListedKind(std::type_index base, std::string noun)
    {
        // A base listed twice keeps its first entry, and the later noun is ignored.
        if (std::find_if(m_Kinds.begin(), m_Kinds.end(), [&](const Kind& kind) { return kind.Base == base; }) != m_Kinds.end())
            return;
        // Braced initialisers are evaluated left to right, so WithArticle reads the noun before
        // the last element moves it away.
        m_Kinds.push_back({base, WithArticle(noun), {}, std::move(noun)});
    }

    std::string TypeRegistry::KindNoun(std::type_index type) const
    {
        // A type outside the list falls back to its short class name with an article, such as "an
        // Asset" for Engine::Asset.
        for (const Kind& kind : m_Kinds)
            if (kind.Base == type) return kind.Noun;
        return WithArticle(DesignerName(type));
    }

    std::string TypeRegistry::FieldKind(std::type_index type) const
    {
        for (const Kind& kind : m_Kinds)
        {
            // A kind with no Listed text is passed over and gets the "class value" wording at the
            // end.
            if (kind.Base != type || kind.Listed.empty()) continue;
            // By name, as the map keeps them, so the note reads the same on every run.
            std::string names;
            for (const auto& [name, record] : m_ByName)
                if (record->m_Bases.contains(type)) names += (names.empty() ? "" : ", ") + name;
            return kind.Listed + " (kinds: " + names + ")";
        }
        return "class value (\"$type\"): " + KindNoun(type);
    }

    std::string TypeRegistry::UnknownClassMessage(std::string_view name, std::type_index wanted) const
    {
        std::vector<std::string> fitting;
        // Only classes that derive from the wanted base compete, so a near spelling that the field
        // could not hold is not suggested. When nothing is near, the message stops after the
        // unknown name.
        for (const auto& [registered, record] : m_ByName)
            if (record->m_Bases.contains(wanted)) fitting.push_back(registered);
        const std::vector<std::string> nearest = Text::Nearest(name, fitting, 3);
        std::string message = fmt::format("unknown class '{}'", name);
        if (!nearest.empty())
        {
            std::string list;
            for (const std::string& near : nearest) list += (list.empty() ? "" : ", ") + near;
            message += fmt::format(" (did you mean {}?)", list);
        }
        return message;
    }

    std::string TypeRegistry::WrongKindMessage(const TypeRecord& record, std::type_index wanted) const
    {
        const std::string wants = KindNoun(wanted);
        for (const Kind& kind : m_Kinds)
        {
            // Looks for another kind the class belongs to, to say what it is as well as what it is
            // not: "'Burn' is an effect, and this field takes a condition". The first match in
            // m_Kinds wins, so the order in which kinds were added decides for a class that fits
            // several. Without a match, the plain "is not" sentence below is used.
            if (kind.Base == wanted || !record.m_Bases.contains(kind.Base)) continue;
            std::string message = fmt::format("'{}' is {}", record.Name(), kind.Noun);
            if (!kind.Where.empty()) message += "; " + kind.Where;
            return message + fmt::format(", and this field takes {}", wants);
        }
        return fmt::format("class '{}' is not {}", record.Name(), wants);
    }
}
