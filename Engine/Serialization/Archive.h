#pragma once

#include "Engine/Core/IdString.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/PropertyName.h"
#include "Engine/Serialization/ArchiveContext.h"
#include "Engine/Serialization/Asset.h"
#include "Engine/Serialization/Enum.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine
{
    class Archive;

    // Extension point for types this layer does not know (Scene's Ref<T>, the framework's values).
    // Specialise with both functions; `in`/`out` is the value's own node, which is also ar.Node():
    //
    //     template <class T> struct Engine::ArchiveTraits<Ref<T>> {
    //         static void Read(Archive& ar, const nlohmann::json& in, Ref<T>& value);
    //         static void Write(Archive& ar, nlohmann::json& out, Ref<T>& value);
    //     };
    //
    // Write takes the value non-const because writing runs OnBeforeSerialize hooks. A specialisation
    // takes precedence over the built-in handling.
    template <class T>
    struct ArchiveTraits
    {
    };

    template <class T>
    concept HasArchiveTraits = requires(Archive& ar, const nlohmann::json& in, nlohmann::json& out, T& value) {
        ArchiveTraits<T>::Read(ar, in, value);
        ArchiveTraits<T>::Write(ar, out, value);
    };

    // A class with one Serialize member naming each stored field.
    template <class T>
    concept Serializable = requires(T& value, Archive& ar) { value.Serialize(ar); };

    namespace Detail
    {
        template <class T>
        inline constexpr bool ALWAYS_FALSE = false;

        template <class T> struct IsStdVector : std::false_type {};
        template <class T> struct IsStdVector<std::vector<T>> : std::true_type {};
        template <class T> struct IsStdArray : std::false_type {};
        template <class T, size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
        template <class T> struct IsOptional : std::false_type {};
        template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
        template <class T> struct IsUniquePtr : std::false_type {};
        template <class T> struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
        template <class T> struct IsSharedPtr : std::false_type {};
        template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
        template <class T> struct IsGlmVector : std::false_type {};
        template <glm::length_t L, class T, glm::qualifier Q> struct IsGlmVector<glm::vec<L, T, Q>> : std::true_type {};
        template <class T> struct IsGlmQuat : std::false_type {};
        template <class T, glm::qualifier Q> struct IsGlmQuat<glm::qua<T, Q>> : std::true_type {};

        enum class IntegerKind : int32_t
        {
            NotNumber,
            NotWhole,
            Signed,
            Unsigned,
            TooLarge,
        };

        // Classifies a JSON number as a whole number; whole values written as floats (3.0) count.
        IntegerKind ClassifyInteger(const nlohmann::json& in, int64_t& asSigned, uint64_t& asUnsigned);

        // The double nearest the shortest decimal that reads back as `value`, so floats are stored
        // as designers write them (0.1, not 0.10000000149011612).
        double StoredFloat(float value);

        // True when the double rounds to a finite float.
        bool FitsFloat(double value);
    }

    // Reads or writes one JSON document. Each serializable class has a single Serialize(Archive&)
    // that names its stored fields; the same code runs in both directions:
    //
    //     void Serialize(Engine::Archive& ar) { ar("m_Interval", m_Interval); ar("m_Nodes", m_Nodes); }
    //
    // Reading keeps the C++ default of a field the document omits and fails, naming file and JSON path,
    // on a value of the wrong kind. Writing writes every field.
    class Archive
    {
    public:
        // `root` is the JSON pointer of `source` within its file, for a node read on its own (a scene's
        // component); paths in errors and warnings start with it. It is asked for only when a path is
        // written, so a loader can pass one that is costly to build.
        using RootPath = std::function<std::string()>;
        static Archive Reader(const nlohmann::json& source, std::string file = {}, ArchiveContext* context = nullptr,
                              RootPath root = {})
        {
            return Archive(&source, nullptr, std::move(file), context, std::move(root));
        }
        static Archive Reader(const nlohmann::json& source, std::string file, ArchiveContext* context, std::string root)
        {
            return Reader(source, std::move(file), context, [root = std::move(root)] { return root; });
        }
        static Archive Writer(nlohmann::json& target, std::string file = {}, ArchiveContext* context = nullptr)
        {
            return Archive(nullptr, &target, std::move(file), context);
        }

        Archive(const Archive&) = delete;
        Archive& operator=(const Archive&) = delete;

        // One field as a writer met it, for catalogues: the JSON pointer of the object holding it, its
        // key, and the kind of value it stores in designers' words ("number", "list of text").
        struct FieldNote
        {
            std::string Parent;
            std::string Key;
            std::string Kind;
            // For a list of plain objects, what a new item holds; its own fields are noted under
            // Parent/Key/[].
            nlohmann::json Item{};
        };
        // While set, writing notes every field it writes, in order.
        void NoteFields(std::vector<FieldNote>* notes) noexcept { m_Notes = notes; }

        // The kind of value a field of type T stores, as FieldNote::Kind says it.
        template <class T>
        static std::string KindOf();

        bool IsReading() const noexcept { return m_Out == nullptr; }
        bool IsWriting() const noexcept { return m_Out != nullptr; }
        const std::string& File() const noexcept { return m_File; }
        // JSON pointer of the current node ("/m_Nodes/3/m_Power"); empty at the document root.
        std::string Path() const;
        ArchiveContext* Context() const noexcept { return m_Context; }
        AssetDatabase* Assets() const noexcept { return m_Context ? m_Context->Assets() : nullptr; }

        // The current node: the value being read, or the value being written.
        const nlohmann::json& Node() const noexcept { return m_Out ? *m_Out : *m_In; }
        // The node being written; InvalidOperation while reading.
        nlohmann::json& MutableNode();

        // Throws a SerializationError naming the file and the current path.
        [[noreturn]] void Fail(std::string_view message) const;

        // One stored field of the current object.
        template <class T>
        void operator()(std::string_view name, T& value);

        // A field whose stored value must lie in [min, max]; reading anything outside fails.
        template <class T>
        void Ranged(std::string_view name, T& value, std::type_identity_t<T> min, std::type_identity_t<T> max);

        // A field of the current object that its owner reads by other means: known, so reading does
        // not warn about it.
        void Known(std::string_view name);

        // Runs `body` with the object under `name` as the current node, for fields grouped in the
        // document without a C++ class of their own. Reading skips the body when the key is missing.
        template <class F>
        void Section(std::string_view name, F&& body);

        // One item of the current array.
        template <class T>
        void Element(size_t index, T& value);

        // The current node itself as a T (the document root, or a custom trait's node).
        template <class T>
        void Value(T& value);

        // The fields of a Serializable object in the current node, with its hooks: a public
        // OnBeforeSerialize() runs before writing, a public OnAfterDeserialize() after reading.
        // Reading checks the keys the object did not ask for: a class value ("$type"), an asset or
        // an object reference where the object wanted its own fields is an error (a missing wrapper);
        // any other key is logged as a warning, once per file and key, and left alone (stored files
        // may carry keys for tools that are not here).
        template <class T>
        void Members(T& object);

        // Reading and writing recurse once per level, so a document nested without end must stop with an error
        // rather than overflow the stack. Real data stays far below this.
        static constexpr size_t MAX_DEPTH = 512;

    private:
        struct PathToken
        {
            std::string_view Key;
            size_t Index = 0;
            bool IsIndex = false;
            const nlohmann::json* In = nullptr; // the node entered, while reading
        };

        // Enters a child node for the duration of a scope, then restores the parent.
        class Scope
        {
        public:
            Scope(Archive& ar, PathToken token, const nlohmann::json* in, nlohmann::json* out)
                : m_Archive(ar), m_In(ar.m_In), m_Out(ar.m_Out)
            {
                if (ar.m_Path.size() >= MAX_DEPTH) ar.Fail(fmt::format("nested deeper than {} levels", MAX_DEPTH));
                token.In = in;
                ar.m_Path.push_back(token);
                ar.m_In = in;
                ar.m_Out = out;
            }
            ~Scope()
            {
                m_Archive.m_Path.pop_back();
                m_Archive.m_In = m_In;
                m_Archive.m_Out = m_Out;
            }
            Scope(const Scope&) = delete;
            Scope& operator=(const Scope&) = delete;

        private:
            Archive& m_Archive;
            const nlohmann::json* m_In;
            nlohmann::json* m_Out;
        };

        Archive(const nlohmann::json* in, nlohmann::json* out, std::string file, ArchiveContext* context,
                RootPath root = {})
            : m_In(in), m_Out(out), m_File(std::move(file)), m_Context(context), m_Root(std::move(root))
        {
        }

        // The field under `name` of the current object, or null when it is missing. Either way the
        // name is a key the object knows.
        const nlohmann::json* FindField(std::string_view name) const;
        // After an object of `type` has read its fields from the current node: the checks of Members.
        // `first` is where its asked keys begin in m_Asked.
        void CheckKeys(size_t first, const std::type_info& type);
        nlohmann::json& WriteSlot(std::string_view name);
        void Expect(bool ok, const nlohmann::json& in, std::string_view expected) const;

        template <class T>
        void ReadValue(const nlohmann::json& in, T& value);
        template <class T>
        void WriteValue(nlohmann::json& out, T& value);
        template <class T>
        T ReadInteger(const nlohmann::json& in);
        template <class T>
        void ReadEnum(const nlohmann::json& in, T& value);
        template <class T>
        void NoteField(std::string_view name);
        static std::string ClassKind(const std::type_info& base);
        static std::string AssetKind(const std::type_info& asset);
        // What a message adds to a path so designers find the place in their editor: the identifier of
        // the outermost list item on the path that has one (a graph's node), " (m_Nodes/3 is 'swing')".
        std::string PathNote() const;
        // An enumeration's name as designers read it: "InstructionMeleeWaitSkill::UntilPhase" -> "Until Phase".
        static std::string EnumTitle(std::string_view name);
        // Vectors, quaternions and colours: small objects of named float fields, same in both directions.
        template <class T>
        void Components(T& value);

        // Creates the class named by the current node's "$type", reads its fields and answers it
        // converted to `base`.
        void* ReadPolymorphic(const std::type_info& base);
        void WritePolymorphic(const std::type_info& base, const std::type_info& dynamic, void* object);
        std::shared_ptr<Asset> ReadAsset(const nlohmann::json& in, const std::type_info& wanted,
                                         bool (*isWanted)(const Asset&));
        void WriteAsset(nlohmann::json& out, const Asset* asset);

        const nlohmann::json* m_In;
        nlohmann::json* m_Out;
        std::string m_File;
        ArchiveContext* m_Context;
        std::vector<PathToken> m_Path;
        RootPath m_Root;
        // The keys asked of each object being read, innermost last; an object's entries go when it ends.
        mutable std::vector<std::pair<const nlohmann::json*, std::string>> m_Asked;
        std::vector<FieldNote>* m_Notes = nullptr;
        // Unknown keys already logged, by file and key, when there is no context to keep them.
        std::vector<std::pair<std::string, std::string>> m_Warned;
    };

    // Reads a whole document into `value`. On failure `value` may be partly read: discard it.
    template <class T>
    void FromJson(const nlohmann::json& in, T& value, std::string file = {}, ArchiveContext* context = nullptr)
    {
        Archive ar = Archive::Reader(in, std::move(file), context);
        ar.Value(value);
    }

    template <class T>
    nlohmann::json ToJson(T& value, ArchiveContext* context = nullptr)
    {
        nlohmann::json out;
        Archive ar = Archive::Writer(out, {}, context);
        ar.Value(value);
        return out;
    }

    template <class T>
    void Archive::operator()(std::string_view name, T& value)
    {
        if (IsWriting())
        {
            if (m_Notes) NoteField<T>(name);
            nlohmann::json& slot = WriteSlot(name);
            Scope scope(*this, {name}, nullptr, &slot);
            WriteValue(slot, value);
            return;
        }
        const nlohmann::json* in = FindField(name);
        if (!in) return;
        Scope scope(*this, {name}, in, nullptr);
        ReadValue(*in, value);
    }

    template <class T>
    void Archive::NoteField(std::string_view name)
    {
        const size_t index = m_Notes->size();
        m_Notes->push_back({Path(), std::string(name), KindOf<T>()});
        if constexpr (Detail::IsStdVector<T>::value || Detail::IsStdArray<T>::value)
        {
            using Item = typename T::value_type;
            // Plain objects only (classes with "$type" have catalogue entries of their own); a type that
            // holds lists of itself stops after a few levels.
            if constexpr (Serializable<Item> && !HasArchiveTraits<Item> && !std::is_polymorphic_v<Item> &&
                          std::is_default_constructible_v<Item>)
            {
                if (m_Path.size() >= 8) return;
                Item item{};
                nlohmann::json written = nlohmann::json::object();
                Scope field(*this, {name}, nullptr, &written);
                Scope any(*this, {"[]"}, nullptr, &written);
                WriteValue(written, item);
                (*m_Notes)[index].Item = std::move(written);
            }
        }
    }

    template <class T>
    std::string Archive::KindOf()
    {
        if constexpr (requires { ArchiveTraits<T>::Kind(); })
            return ArchiveTraits<T>::Kind();
        else if constexpr (HasArchiveTraits<T>)
            return "value";
        else if constexpr (std::is_same_v<T, bool>)
            return "boolean";
        else if constexpr (std::is_integral_v<T>)
            return "integer";
        else if constexpr (std::is_floating_point_v<T>)
            return "number";
        else if constexpr (std::is_enum_v<T>)
        {
            constexpr auto DESCRIPTION = DescribeEnumType<T>();
            std::string names;
            for (const auto& entry : DESCRIPTION.Entries) names += (names.empty() ? "" : ", ") + std::string(entry.second);
            return fmt::format("enumeration {} ({})", EnumTitle(DESCRIPTION.Name), names);
        }
        else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, IdString> || std::is_same_v<T, PropertyName>)
            return "text";
        else if constexpr (std::is_same_v<T, Color>)
            return "colour {r, g, b, a}";
        else if constexpr (Detail::IsGlmQuat<T>::value)
            return "rotation {x, y, z, w}";
        else if constexpr (Detail::IsGlmVector<T>::value)
            return T::length() == 2 ? "vector {x, y}" : T::length() == 3 ? "vector {x, y, z}" : "vector {x, y, z, w}";
        else if constexpr (Detail::IsStdVector<T>::value)
            return "list of " + KindOf<typename T::value_type>();
        else if constexpr (Detail::IsStdArray<T>::value)
            return fmt::format("list of {} ", std::tuple_size_v<T>) + KindOf<typename T::value_type>();
        else if constexpr (Detail::IsOptional<T>::value)
            return KindOf<typename T::value_type>() + " or null";
        else if constexpr (Detail::IsUniquePtr<T>::value)
            return ClassKind(typeid(typename T::element_type));
        else if constexpr (Detail::IsSharedPtr<T>::value)
            return AssetKind(typeid(typename T::element_type));
        else
            return "object";
    }

    template <class T>
    void Archive::Ranged(std::string_view name, T& value, std::type_identity_t<T> min, std::type_identity_t<T> max)
    {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "Ranged takes a number");
        if (IsWriting())
        {
            (*this)(name, value);
            return;
        }
        const nlohmann::json* in = FindField(name);
        if (!in) return;
        Scope scope(*this, {name}, in, nullptr);
        T read = value;
        ReadValue(*in, read);
        if (read < min || read > max) Fail(fmt::format("expected a value in [{}, {}], got {}", +min, +max, in->dump()));
        value = read;
    }

    template <class F>
    void Archive::Section(std::string_view name, F&& body)
    {
        if (IsWriting())
        {
            if (m_Notes) m_Notes->push_back({Path(), std::string(name), "object"});
            nlohmann::json& slot = WriteSlot(name);
            if (!slot.is_object()) slot = nlohmann::json::object();
            Scope scope(*this, {name}, nullptr, &slot);
            body();
            return;
        }
        const nlohmann::json* in = FindField(name);
        if (!in) return;
        Scope scope(*this, {name}, in, nullptr);
        Expect(in->is_object(), *in, "an object");
        const size_t first = m_Asked.size();
        body();
        CheckKeys(first, typeid(void));
    }

    template <class T>
    void Archive::Element(size_t index, T& value)
    {
        if (IsWriting())
        {
            if (!m_Out->is_array()) *m_Out = nlohmann::json::array();
            while (m_Out->size() <= index) m_Out->push_back(nullptr);
            nlohmann::json& slot = (*m_Out)[index];
            Scope scope(*this, {{}, index, true}, nullptr, &slot);
            WriteValue(slot, value);
            return;
        }
        Expect(m_In->is_array(), *m_In, "an array");
        if (index >= m_In->size()) Fail(fmt::format("expected an array of at least {} items, got {}", index + 1, m_In->size()));
        const nlohmann::json& in = (*m_In)[index];
        Scope scope(*this, {{}, index, true}, &in, nullptr);
        ReadValue(in, value);
    }

    template <class T>
    void Archive::Value(T& value)
    {
        if (IsWriting())
            WriteValue(*m_Out, value);
        else
            ReadValue(*m_In, value);
    }

    template <class T>
    void Archive::Members(T& object)
    {
        static_assert(Serializable<T>, "Members needs a class with Serialize(Archive&)");
        if (IsWriting())
        {
            if constexpr (requires { object.OnBeforeSerialize(); }) object.OnBeforeSerialize();
            if (!m_Out->is_object()) *m_Out = nlohmann::json::object();
            object.Serialize(*this);
            return;
        }
        Expect(m_In->is_object(), *m_In, "an object");
        const size_t first = m_Asked.size();
        object.Serialize(*this);
        CheckKeys(first, typeid(object));
        if constexpr (requires { object.OnAfterDeserialize(); })
        {
            // A hook that rejects what it was given still names the file and the object's path.
            try
            {
                object.OnAfterDeserialize();
            }
            catch (const SerializationError&)
            {
                throw;
            }
            catch (const std::exception& error)
            {
                Fail(error.what());
            }
        }
    }

    template <class T>
    T Archive::ReadInteger(const nlohmann::json& in)
    {
        using Limits = std::numeric_limits<T>;
        int64_t asSigned = 0;
        uint64_t asUnsigned = 0;
        switch (Detail::ClassifyInteger(in, asSigned, asUnsigned))
        {
            case Detail::IntegerKind::NotNumber: Fail(fmt::format("expected an integer, got {}", DescribeJson(in)));
            case Detail::IntegerKind::NotWhole: Fail("expected an integer, got " + in.dump());
            case Detail::IntegerKind::Signed:
                if (asSigned >= static_cast<int64_t>(Limits::min()) &&
                    (asSigned < 0 || static_cast<uint64_t>(asSigned) <= static_cast<uint64_t>(Limits::max())))
                    return static_cast<T>(asSigned);
                break;
            case Detail::IntegerKind::Unsigned:
                if (asUnsigned <= static_cast<uint64_t>(Limits::max())) return static_cast<T>(asUnsigned);
                break;
            case Detail::IntegerKind::TooLarge: break;
        }
        Fail(fmt::format("expected an integer in [{}, {}], got {}", +Limits::min(), +Limits::max(), in.dump()));
    }

    template <class T>
    void Archive::ReadEnum(const nlohmann::json& in, T& value)
    {
        static_assert(NamedEnum<T>, "declare the enumeration's names with VELTRANE_ENUM");
        if (in.is_number())
        {
            // Kept even when no name covers it: code that switches over it answers as designed.
            value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(in));
            return;
        }
        Expect(in.is_string(), in, "a name or a number");
        const std::string& text = in.get_ref<const std::string&>();
        if (std::optional<T> found = EnumFromString<T>(text))
        {
            value = *found;
            return;
        }
        constexpr auto DESCRIPTION = DescribeEnumType<T>();
        std::string names;
        for (const auto& entry : DESCRIPTION.Entries)
            names += (names.empty() ? "" : ", ") + std::string(entry.second);
        Fail(fmt::format("unknown {} '{}' (expected one of: {})", EnumTitle(DESCRIPTION.Name), text, names));
    }

    template <class T>
    void Archive::Components(T& value)
    {
        if (IsWriting()) *m_Out = nlohmann::json::object();
        else Expect(m_In->is_object(), *m_In, "an object");
        const size_t first = m_Asked.size();

        if constexpr (std::is_same_v<T, Color>)
        {
            (*this)("r", value.r);
            (*this)("g", value.g);
            (*this)("b", value.b);
            (*this)("a", value.a);
        }
        else if constexpr (Detail::IsGlmQuat<T>::value)
        {
            (*this)("x", value.x);
            (*this)("y", value.y);
            (*this)("z", value.z);
            (*this)("w", value.w);
        }
        else
        {
            constexpr std::string_view NAMES[] = {"x", "y", "z", "w"};
            for (glm::length_t i = 0; i < T::length(); ++i) (*this)(NAMES[i], value[i]);
        }
        // A misspelt component ("X", "yy") would otherwise leave 0 in its place.
        if (IsReading()) CheckKeys(first, typeid(T));
    }

    template <class T>
    void Archive::ReadValue(const nlohmann::json& in, T& value)
    {
        if constexpr (HasArchiveTraits<T>)
            ArchiveTraits<T>::Read(*this, in, value);
        else if constexpr (std::is_same_v<T, bool>)
        {
            Expect(in.is_boolean(), in, "a boolean");
            value = in.get<bool>();
        }
        else if constexpr (std::is_integral_v<T>)
            value = ReadInteger<T>(in);
        else if constexpr (std::is_floating_point_v<T>)
        {
            Expect(in.is_number(), in, "a number");
            double number = in.get<double>();
            if constexpr (std::is_same_v<T, float>)
                if (!Detail::FitsFloat(number)) Fail("expected a number in the range of a float, got " + in.dump());
            value = static_cast<T>(number);
        }
        else if constexpr (std::is_enum_v<T>)
            ReadEnum(in, value);
        else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, IdString> || std::is_same_v<T, PropertyName>)
        {
            Expect(in.is_string(), in, "a string");
            value = T(in.get_ref<const std::string&>());
        }
        else if constexpr (Detail::IsGlmVector<T>::value || Detail::IsGlmQuat<T>::value || std::is_same_v<T, Color>)
            Components(value);
        else if constexpr (Detail::IsStdVector<T>::value)
        {
            Expect(in.is_array(), in, "an array");
            value.clear();
            value.resize(in.size());
            for (size_t i = 0; i < in.size(); ++i)
            {
                if constexpr (std::is_same_v<T, std::vector<bool>>)
                {
                    bool item = false;
                    Element(i, item);
                    value[i] = item;
                }
                else
                    Element(i, value[i]);
            }
        }
        else if constexpr (Detail::IsStdArray<T>::value)
        {
            Expect(in.is_array(), in, "an array");
            if (in.size() != value.size()) Fail(fmt::format("expected an array of {} items, got {}", value.size(), in.size()));
            for (size_t i = 0; i < value.size(); ++i) Element(i, value[i]);
        }
        else if constexpr (Detail::IsOptional<T>::value)
        {
            if (in.is_null())
                value.reset();
            else
                ReadValue(in, value.emplace());
        }
        else if constexpr (Detail::IsUniquePtr<T>::value)
        {
            using Base = typename T::element_type;
            static_assert(std::has_virtual_destructor_v<Base>, "an owned polymorphic field needs a virtual destructor");
            if (in.is_null())
            {
                value.reset();
                return;
            }
            Expect(in.is_object(), in, "an object or null");
            value.reset(static_cast<Base*>(ReadPolymorphic(typeid(Base))));
        }
        else if constexpr (Detail::IsSharedPtr<T>::value)
        {
            using Wanted = typename T::element_type;
            static_assert(std::derived_from<Wanted, Asset>, "a shared field is an asset reference; derive it from Engine::Asset");
            if (in.is_null())
            {
                value.reset();
                return;
            }
            auto isWanted = [](const Asset& asset) {
                // A cast to Asset itself always holds; g++ warns about comparing its result.
                if constexpr (std::is_same_v<Wanted, Asset>)
                {
                    (void)asset;
                    return true;
                }
                else
                    return dynamic_cast<const Wanted*>(&asset) != nullptr;
            };
            value = std::dynamic_pointer_cast<Wanted>(ReadAsset(in, typeid(Wanted), isWanted));
        }
        else if constexpr (Serializable<T>)
            Members(value);
        else
            static_assert(Detail::ALWAYS_FALSE<T>, "not serializable: give it Serialize(Archive&) or specialise Engine::ArchiveTraits");
    }

    template <class T>
    void Archive::WriteValue(nlohmann::json& out, T& value)
    {
        if constexpr (HasArchiveTraits<T>)
            ArchiveTraits<T>::Write(*this, out, value);
        else if constexpr (std::is_same_v<T, float>)
        {
            // JSON has no infinities or NaN; writing one would come back as null.
            if (!std::isfinite(value)) Fail("cannot store a number that is not finite");
            out = Detail::StoredFloat(value);
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            if (!std::isfinite(value)) Fail("cannot store a number that is not finite");
            out = static_cast<double>(value);
        }
        else if constexpr (std::is_arithmetic_v<T>)
            out = value;
        else if constexpr (std::is_enum_v<T>)
        {
            static_assert(NamedEnum<T>, "declare the enumeration's names with VELTRANE_ENUM");
            std::string_view name = EnumToString(value);
            if (name.empty())
                out = static_cast<std::underlying_type_t<T>>(value);
            else
                out = std::string(name);
        }
        else if constexpr (std::is_same_v<T, std::string>)
            out = value;
        else if constexpr (std::is_same_v<T, IdString> || std::is_same_v<T, PropertyName>)
            out = value.String();
        else if constexpr (Detail::IsGlmVector<T>::value || Detail::IsGlmQuat<T>::value || std::is_same_v<T, Color>)
            Components(value);
        else if constexpr (Detail::IsStdVector<T>::value || Detail::IsStdArray<T>::value)
        {
            out = nlohmann::json::array();
            for (size_t i = 0; i < value.size(); ++i)
            {
                if constexpr (std::is_same_v<T, std::vector<bool>>)
                {
                    bool item = value[i];
                    Element(i, item);
                }
                else
                    Element(i, value[i]);
            }
        }
        else if constexpr (Detail::IsOptional<T>::value)
        {
            if (value)
                WriteValue(out, *value);
            else
                out = nullptr;
        }
        else if constexpr (Detail::IsUniquePtr<T>::value)
        {
            using Base = typename T::element_type;
            if (!value)
            {
                out = nullptr;
                return;
            }
            out = nlohmann::json::object();
            WritePolymorphic(typeid(Base), typeid(*value), value.get());
        }
        else if constexpr (Detail::IsSharedPtr<T>::value)
        {
            static_assert(std::derived_from<typename T::element_type, Asset>,
                          "a shared field is an asset reference; derive it from Engine::Asset");
            WriteAsset(out, value.get());
        }
        else if constexpr (Serializable<T>)
        {
            out = nlohmann::json::object();
            Members(value);
        }
        else
            static_assert(Detail::ALWAYS_FALSE<T>, "not serializable: give it Serialize(Archive&) or specialise Engine::ArchiveTraits");
    }
}
