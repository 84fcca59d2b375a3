/*
 * Holds the parts of the JSON archive that need no templates: number checks, error paths, the
 * search for unknown keys, and objects and assets stored by name. While reading, the archive
 * tracks the path to the current node and each key that was asked for. The path goes into error
 * messages, and the keys are compared with the node once an object is read. Failures leave as
 * exceptions through Fail, while unknown keys are mostly just logged.
 */
#include "Engine/Serialization/Archive.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Serialization/AssetDatabase.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Engine
{
    namespace Detail
    {
        // Sorts a number by the integer type that can hold it and fills only the matching output;
        // the other stays untouched. Whole floats count as integers: 3.0 gives Signed 3, 1e19 is
        // past the signed range and gives Unsigned, 1e20 and -1e19 give TooLarge, and 2.5 gives
        // NotWhole.
        IntegerKind ClassifyInteger(const nlohmann::json& in, int64_t& asSigned, uint64_t& asUnsigned)
        {
            // Tested first, because is_number_integer is also true for unsigned values.
            if (in.is_number_unsigned())
            {
                asUnsigned = in.get<uint64_t>();
                return IntegerKind::Unsigned;
            }
            if (in.is_number_integer())
            {
                asSigned = in.get<int64_t>();
                return IntegerKind::Signed;
            }
            if (!in.is_number_float()) return IntegerKind::NotNumber;
            double number = in.get<double>();
            if (number != std::trunc(number)) return IntegerKind::NotWhole;
            // Bounds are powers of two, exact as doubles; a plain cast outside them is undefined.
            constexpr double TWO_63 = 9223372036854775808.0;
            if (number >= -TWO_63 && number < TWO_63)
            {
                asSigned = static_cast<int64_t>(number);
                return IntegerKind::Signed;
            }
            if (number >= 0.0 && number < 2.0 * TWO_63)
            {
                asUnsigned = static_cast<uint64_t>(number);
                return IntegerKind::Unsigned;
            }
            return IntegerKind::TooLarge;
        }

        // Finds the double that prints as briefly as the float does. 0.1f widened directly would
        // be stored as 0.10000000149011612; going through the text "0.1" stores 0.1, which still
        // converts back to the same float. If the round trip fails, the plain widened value is
        // used.
        double StoredFloat(float value)
        {
            const std::string text = fmt::format("{}", value);
            double shortest = 0.0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shortest);
            bool exact = error == std::errc() && end == text.data() + text.size() && static_cast<float>(shortest) == value;
            return exact ? shortest : static_cast<double>(value);
        }

        bool FitsFloat(double value)
        {
            // Halfway between the largest float and the next power of two: anything below rounds to a
            // finite float.
            const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
            // The limit itself is refused, since it would round up to infinity. Infinity and NaN
            // fail the comparison too.
            return std::fabs(value) < limit;
        }
    }

    namespace
    {
        // Escapes as JSON Pointer does, so a slash inside a key is not taken for a separator:
        // "a/b~c" becomes "/a~1b~0c".
        void AppendKey(std::string& path, std::string_view key)
        {
            path += '/';
            for (char c : key)
            {
                if (c == '~') path += "~0";
                else if (c == '/') path += "~1";
                else path += c;
            }
        }

        std::string QuotedList(const std::vector<std::string>& names)
        {
            std::string text;
            for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
            return text;
        }
    }

    std::string Archive::ClassKind(const std::type_info& base)
    {
        return TypeRegistry::Instance().FieldKind(base);
    }

    std::string Archive::AssetKind(const std::type_info& asset)
    {
        return "asset (\"$asset\") of class " + TypeRegistry::DesignerName(asset);
    }

    std::string Archive::EnumTitle(std::string_view name)
    {
        // Drops the scopes, so "A::B::Mode" is titled from "Mode" alone.
        if (size_t colon = name.rfind("::"); colon != std::string_view::npos) name.remove_prefix(colon + 2);
        return Text::Humanize(name);
    }

    // A reader for a nested node starts from the path its root callable gives. With the root
    // "/m_Objects/0/m_Components/1", the key m_Calls and index 2, the result is
    // "/m_Objects/0/m_Components/1/m_Calls/2".
    std::string Archive::Path() const
    {
        std::string path = m_Root ? m_Root() : std::string();
        for (const PathToken& token : m_Path)
        {
            if (token.IsIndex)
                path += '/' + std::to_string(token.Index);
            else
                AppendKey(path, token.Key);
        }
        return path;
    }

    nlohmann::json& Archive::MutableNode()
    {
        if (!m_Out) throw InvalidOperation("the archive is reading; its nodes cannot be changed");
        return *m_Out;
    }

    // Names a list element by its id, since a bare index is hard to find in a long file: element 3
    // of "m_Items" with the m_Id "sword" adds " (m_Items/3 is 'sword')". The outermost such
    // element is used.
    std::string Archive::PathNote() const
    {
        // Starts at 1 because the note needs the key before the index; an index directly inside
        // another list has none and is passed over.
        for (size_t i = 1; i < m_Path.size(); ++i)
        {
            const PathToken& token = m_Path[i];
            if (!token.IsIndex || !token.In || !token.In->is_object() || m_Path[i - 1].IsIndex) continue;
            auto id = token.In->find("m_Id");
            if (id == token.In->end() || !id->is_string() || id->get_ref<const std::string&>().empty()) continue;
            return fmt::format(" ({}/{} is '{}')", m_Path[i - 1].Key, token.Index, id->get_ref<const std::string&>());
        }
        return {};
    }

    // Does not return. Callers rely on that and use a pointer right after the check that fails
    // when it is null.
    void Archive::Fail(std::string_view message) const
    {
        throw SerializationError(m_File, Path(), std::string(message) + PathNote());
    }

    void Archive::Expect(bool ok, const nlohmann::json& in, std::string_view expected) const
    {
        if (!ok) Fail(fmt::format("expected {}, got {}", expected, DescribeJson(in)));
    }

    // Answers null when the key is absent; a key holding a JSON null is found like any other
    // value.
    const nlohmann::json* Archive::FindField(std::string_view name) const
    {
        Expect(m_In->is_object(), *m_In, "an object");
        // Noted even when the key is absent, so that CheckKeys learns each field the class looks
        // for and can suggest the right spelling.
        m_Asked.emplace_back(m_In, std::string(name));
        auto found = m_In->find(name);
        return found == m_In->end() ? nullptr : &*found;
    }

    void Archive::Known(std::string_view name)
    {
        if (IsReading() && m_In->is_object()) m_Asked.emplace_back(m_In, std::string(name));
    }

    // Compares the keys of the object just read with those asked for. `first` is the length of
    // m_Asked when that read began, so earlier entries belong to enclosing objects and are left
    // alone.
    void Archive::CheckKeys(size_t first, const std::type_info& type)
    {
        std::vector<std::string> known;
        // Nested nodes may have left entries in this range as well; only those for this node
        // count.
        for (size_t i = first; i < m_Asked.size(); ++i)
            if (m_Asked[i].first == m_In && std::find(known.begin(), known.end(), m_Asked[i].second) == known.end())
                known.push_back(m_Asked[i].second);
        // Cut back before the early return below, so that the enclosing object finds its list as
        // it left it.
        m_Asked.resize(first);
        if (!m_In->is_object()) return;

        const TypeRecord* record = TypeRegistry::Instance().Find(type);
        for (auto it = m_In->begin(); it != m_In->end(); ++it)
        {
            const std::string& key = it.key();
            if (std::find(known.begin(), known.end(), key) != known.end()) continue;
            // The object's own class tag is expected, as long as it names the class being read.
            if (key == "$type" && record && it->is_string() && it->get_ref<const std::string&>() == record->Name()) continue;

            // A value that belongs inside one of the object's fields was written in its place: reading on
            // would quietly keep the defaults.
            if (key == "$type" || key == "$asset" || key == "$object")
            {
                const std::string got = key == "$type"    ? fmt::format("a class value ('{}')", it->is_string() ? it->get<std::string>() : it->dump())
                                        : key == "$asset" ? std::string("an asset reference")
                                                          : std::string("an object reference");
                // The advice depends on how many fields could have been meant. With the single
                // field "m_Icon" and the value {"$asset": "a.png"}, the message spells out the
                // corrected form {"m_Icon": {"$asset":"a.png"}}.
                if (known.empty()) Fail(fmt::format("expected an object without \"{}\", got {}", key, got));
                if (known.size() == 1)
                    Fail(fmt::format("expected an object with the field \"{}\", got {}: write it inside that field, as "
                                     "{{\"{}\": {}}}",
                                     known[0], got, known[0], m_In->dump()));
                Fail(fmt::format("expected an object with the fields {}, got {}: it goes inside one of those fields",
                                 QuotedList(known), got));
            }

            // One warning per file and key, so a misspelling repeated in a thousand objects is
            // logged once. The context remembers this across archives, which matters when each
            // object gets its own reader; without a context, only this archive remembers.
            const bool first = m_Context ? m_Context->FirstUnknownKey(m_File, key)
                                         : std::find(m_Warned.begin(), m_Warned.end(), std::pair(m_File, key)) == m_Warned.end();
            if (!first) continue;
            if (!m_Context) m_Warned.emplace_back(m_File, key);
            std::string path = Path();
            AppendKey(path, key);
            const std::vector<std::string> nearest = Text::Nearest(key, known);
            std::string message = fmt::format("unknown key \"{}\" is ignored", key);
            if (!nearest.empty())
                message += fmt::format(" (did you mean {}?)", nearest[0]);
            else if (known.empty())
                message += " (this object stores no fields)";
            // The exception is built only for its text, so that warnings read like errors; it is
            // not thrown.
            Log::Warning(SerializationError(m_File, path, message + PathNote()).what());
        }
    }

    // A node that is not yet an object is replaced by an empty one, losing its old value. A new
    // key starts out as null.
    nlohmann::json& Archive::WriteSlot(std::string_view name)
    {
        if (!m_Out->is_object()) *m_Out = nlohmann::json::object();
        return (*m_Out)[std::string(name)];
    }

    // Creates the class named by "$type", reads its fields and answers a pointer to its `base`
    // part, which the caller then owns. A node that is not an object has no "$type" either and
    // fails the same way.
    void* Archive::ReadPolymorphic(const std::type_info& base)
    {
        auto type = m_In->find("$type");
        if (type == m_In->end()) Fail("missing \"$type\"");
        const TypeRecord* record = nullptr;
        {
            // Puts "$type" on the path while the name is checked. The scope closes before the
            // fields are read, so their errors do not carry it.
            Scope scope(*this, {"$type"}, &*type, nullptr);
            Expect(type->is_string(), *type, "a class name");
            const std::string& name = type->get_ref<const std::string&>();
            const TypeRegistry& types = TypeRegistry::Instance();
            record = types.Find(name);
            if (!record) Fail(types.UnknownClassMessage(name, base));
            // Checked before the object is made; this also guarantees that the lookup of the base
            // at the end succeeds.
            if (!record->m_Bases.contains(base)) Fail(types.WrongKindMessage(*record, base));
        }
        void* object = record->m_Create();
        if (!object) Fail(fmt::format("the factory of class '{}' made no object", record->Name()));
        // Owned here until it is fully read, so a failure part-way frees it.
        struct Owner
        {
            const TypeRecord* Record;
            void* Object;
            ~Owner()
            {
                if (Object) Record->m_Destroy(Object);
            }
        } owner{record, object};
        record->m_Serialize(object, *this);
        owner.Object = nullptr;
        // The base part may lie at another address than the whole object, and a void pointer
        // cannot adjust itself, so the registered cast does it.
        return record->m_Bases.at(base).Up(object);
    }

    // The reverse of ReadPolymorphic: `object` points at the `base` part, and Down leads back to
    // the whole object, which the class's own serializer expects.
    void Archive::WritePolymorphic(const std::type_info& base, const std::type_info& dynamic, void* object)
    {
        const TypeRecord* record = TypeRegistry::Instance().Find(dynamic);
        if (!record) Fail(fmt::format("class {} is not registered", TypeRegistry::NameOf(dynamic)));
        auto cast = record->m_Bases.find(base);
        if (cast == record->m_Bases.end())
            Fail(fmt::format("class '{}' is not registered as a {}", record->Name(), TypeRegistry::NameOf(base)));
        (*m_Out)["$type"] = record->Name();
        record->m_Serialize(cast->second.Down(object), *this);
    }

    // A JSON null fails here, so a caller that allows it has to handle it first.
    std::shared_ptr<Asset> Archive::ReadAsset(const nlohmann::json& in, const std::type_info& wanted,
                                              bool (*isWanted)(const Asset&))
    {
        Expect(in.is_object(), in, "an asset reference or null");
        auto path = in.find("$asset");
        if (path == in.end()) Fail("missing \"$asset\"");
        // Stays open to the end, so errors from resolving the asset or checking its class also
        // point at "$asset".
        Scope scope(*this, {"$asset"}, &*path, nullptr);
        Expect(path->is_string(), *path, "an asset path");
        AssetDatabase* assets = Assets();
        if (!assets) Fail("asset references need an asset database");
        std::shared_ptr<Asset> asset = assets->Resolve(path->get_ref<const std::string&>(), *this);
        if (!isWanted(*asset))
            Fail(fmt::format("asset '{}' of class '{}' is not {}", asset->Path(), TypeRegistry::DesignerName(typeid(*asset)),
                             TypeRegistry::Instance().KindNoun(wanted)));
        return asset;
    }

    void Archive::WriteAsset(nlohmann::json& out, const Asset* asset)
    {
        if (!asset)
        {
            out = nullptr;
            return;
        }
        // Only the path is stored, so an asset without one could not be found again on reading.
        if (asset->Path().empty()) Fail("cannot refer to an asset that was not loaded from an asset database");
        out = nlohmann::json::object({{"$asset", asset->Path()}});
    }

    bool ArchiveContext::FirstUnknownKey(std::string_view file, std::string_view key)
    {
        // The set refuses duplicates, so emplace reports true only the first time a pair is seen.
        return m_UnknownKeys.emplace(std::string(file), std::string(key)).second;
    }

    // The plain context knows no scene, so it refuses object references in both directions. A
    // context that has a scene overrides both methods.
    GameObject* ArchiveContext::ResolveObject(std::string_view path, Archive& ar)
    {
        ar.Fail(fmt::format("object reference '{}' needs a scene", path));
    }

    std::string ArchiveContext::ObjectPath(const GameObject*, Archive& ar) { ar.Fail("object references need a scene"); }
}
