/*
 * Holds the behaviour of a value that can be one of several kinds: exact reads, lenient reads,
 * conversions, comparison and storage as JSON. Kind() casts the variant's index to the enum, so
 * the alternatives of Storage and the numbers of DynamicValueKind must stay in the same order.
 * Most members switch on that kind and then call the matching exact read, which throws if the two
 * disagree. The archive traits at the end map each kind to a JSON shape and recognise it again by
 * that shape alone, as no kind name is stored.
 */
#include "Framework/Variables/DynamicValue.h"

#include "Engine/Core/Text.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Serialization/AssetDatabase.h"
#include "Engine/Serialization/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace Veltrane::Runtime::Variables
{
    namespace
    {
        // Works byte by byte on a copy. The cast to unsigned char is needed because std::tolower
        // is undefined for negative values other than EOF, which a plain char may hold.
        std::string Lower(std::string_view text)
        {
            std::string lower(text);
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return lower;
        }

        // Narrows the view from both ends without copying, so the result points into the caller's
        // text and must not outlive it. A text of blanks alone gives an empty view.
        std::string_view Trim(std::string_view text)
        {
            auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
            while (!text.empty() && blank(text.front())) text.remove_prefix(1);
            while (!text.empty() && blank(text.back())) text.remove_suffix(1);
            return text;
        }

        std::string Components(std::initializer_list<float> values)
        {
            std::string text;
            for (float value : values)
            {
                // The text is empty only before the first component, so this puts separators
                // between the values and none at the ends: {1, 0.5, 0} gives "1, 0.5, 0".
                if (!text.empty()) text += ", ";
                text += Engine::Text::ToText(value);
            }
            return text;
        }

        // An asset of any class. Read here rather than through a std::shared_ptr<Engine::Asset> field,
        // whose class test would be vacuous.
        std::shared_ptr<Engine::Asset> ReadAnyAsset(Engine::Archive& ar, const nlohmann::json& in)
        {
            // The caller has already found "$asset", so a size of 1 means it is the sole key. The
            // lookup below needs that key present, as operator[] on a const JSON object does not
            // insert a missing one.
            if (in.size() != 1) ar.Fail("expected {\"$asset\": \"path\"}, got " + in.dump());
            const nlohmann::json& path = in["$asset"];
            if (!path.is_string()) ar.Fail("expected an asset path, got " + std::string(Engine::DescribeJson(path)));
            Engine::AssetDatabase* assets = ar.Assets();
            // The lines after each check use what it tested, so they depend on Fail not returning.
            if (!assets) ar.Fail("asset references need an asset database");
            return assets->Resolve(path.get_ref<const std::string&>(), ar);
        }

        // Keys of a JSON object are unique, so an equal count plus the presence of every wanted
        // key proves that there are no others. The keys passed in must be distinct for this to
        // hold.
        bool HasExactlyKeys(const nlohmann::json& in, std::initializer_list<const char*> keys)
        {
            if (in.size() != keys.size()) return false;
            return std::all_of(keys.begin(), keys.end(), [&](const char* key) { return in.contains(key); });
        }
    }

    std::string_view KindName(DynamicValueKind kind)
    {
        switch (kind)
        {
            case DynamicValueKind::None: return "none";
            case DynamicValueKind::Bool: return "truth value";
            case DynamicValueKind::Number: return "number";
            case DynamicValueKind::Text: return "text";
            case DynamicValueKind::Color: return "colour";
            case DynamicValueKind::Vector3: return "vector";
            case DynamicValueKind::Rotation: return "rotation";
            case DynamicValueKind::GameObject: return "scene object";
            case DynamicValueKind::Asset: return "asset";
        }
        // Reached only by a number outside the enum, since each case above returns.
        throw Engine::ArgumentOutOfRange("kind");
    }

    DynamicValue::DynamicValue(Engine::GameObject* object)
    {
        // A null pointer leaves the variant at its default, so the value is of kind none and not a
        // scene object that reads as null. That second state arises only when a stored object is
        // destroyed later.
        if (object) m_Value = Engine::Ref<Engine::GameObject>(object);
    }

    DynamicValue::DynamicValue(const Engine::Ref<Engine::GameObject>& object)
    {
        if (object) m_Value = object;
    }

    void DynamicValue::FailCast(DynamicValueKind wanted) const
    {
        // Names the held kind first, then the wanted one: AsNumber on a text reports "cannot read
        // a text as a number".
        throw Engine::InvalidCast(fmt::format("cannot read a {} as a {}", KindName(Kind()), KindName(wanted)));
    }

    bool DynamicValue::AsBool() const
    {
        // Tests the stored type and converts nothing, so a number 1 throws here although TryBool
        // accepts it. No return follows FailCast because it is declared [[noreturn]]; the other
        // exact reads rely on this too.
        if (const bool* value = std::get_if<bool>(&m_Value)) return *value;
        FailCast(DynamicValueKind::Bool);
    }

    double DynamicValue::AsNumber() const
    {
        if (const double* value = std::get_if<double>(&m_Value)) return *value;
        FailCast(DynamicValueKind::Number);
    }

    const std::string& DynamicValue::AsText() const
    {
        // The reference points into this value and ends when the value is assigned another or
        // destroyed.
        if (const std::string* value = std::get_if<std::string>(&m_Value)) return *value;
        FailCast(DynamicValueKind::Text);
    }

    Engine::Color DynamicValue::AsColor() const
    {
        if (const Engine::Color* value = std::get_if<Engine::Color>(&m_Value)) return *value;
        FailCast(DynamicValueKind::Color);
    }

    Engine::Vector3 DynamicValue::AsVector3() const
    {
        if (const Engine::Vector3* value = std::get_if<Engine::Vector3>(&m_Value)) return *value;
        FailCast(DynamicValueKind::Vector3);
    }

    Engine::Quaternion DynamicValue::AsRotation() const
    {
        if (const Engine::Quaternion* value = std::get_if<Engine::Quaternion>(&m_Value)) return *value;
        FailCast(DynamicValueKind::Rotation);
    }

    Engine::GameObject* DynamicValue::AsGameObject() const
    {
        const auto* ref = std::get_if<Engine::Ref<Engine::GameObject>>(&m_Value);
        // Must come before the dereference: a wrong kind throws, while a destroyed object of the
        // right kind is an ordinary null.
        if (!ref) FailCast(DynamicValueKind::GameObject);
        Engine::GameObject* object = ref->Get();
        return object && object->IsAlive() ? object : nullptr;
    }

    const std::shared_ptr<Engine::Asset>& DynamicValue::AsAsset() const
    {
        if (const auto* value = std::get_if<std::shared_ptr<Engine::Asset>>(&m_Value)) return *value;
        FailCast(DynamicValueKind::Asset);
    }

    Engine::GameObject* DynamicValue::GetGameObject() const
    {
        // Checking the kind first keeps AsGameObject from throwing, so other kinds and destroyed
        // objects both give null.
        return Kind() == DynamicValueKind::GameObject ? AsGameObject() : nullptr;
    }

    std::optional<double> DynamicValue::TryNumber() const
    {
        if (const double* value = std::get_if<double>(&m_Value)) return *value;
        // Only the bool alternative is widened; a text such as "5" is not parsed and gives
        // nothing.
        if (const bool* value = std::get_if<bool>(&m_Value)) return *value ? 1.0 : 0.0;
        return std::nullopt;
    }

    std::optional<bool> DynamicValue::TryBool() const
    {
        if (const bool* value = std::get_if<bool>(&m_Value)) return *value;
        // NaN differs from 0.0 and so counts as true, while -0.0 equals it and counts as false.
        if (const double* value = std::get_if<double>(&m_Value)) return *value != 0.0;
        return std::nullopt;
    }

    bool DynamicValue::ToBool() const
    {
        switch (Kind())
        {
            case DynamicValueKind::None: return false;
            case DynamicValueKind::Bool:
            // TryBool has an answer for both of these kinds, so the optional can be dereferenced
            // without a test.
            case DynamicValueKind::Number: return *TryBool();
            case DynamicValueKind::Text:
            {
                // Trims a view of the stored text and then lowers a copy, so " TRUE " becomes
                // "true" and the value itself stays unchanged. An empty or blank text matches
                // neither word and throws, unlike none, which is false.
                const std::string word = Lower(Trim(AsText()));
                if (word == "true") return true;
                if (word == "false") return false;
                throw ConversionError(fmt::format("the text '{}' is not a truth value", AsText()));
            }
            default: break;
        }
        throw ConversionError(fmt::format("a {} cannot be converted to a truth value", KindName(Kind())));
    }

    // Each case reads through the accessor of its own kind, so none of those reads can raise
    // InvalidCast.
    std::string DynamicValue::ToString() const
    {
        switch (Kind())
        {
            case DynamicValueKind::None: return {};
            case DynamicValueKind::Bool: return Engine::Text::ToText(AsBool());
            case DynamicValueKind::Number: return Engine::Text::ToText(AsNumber());
            case DynamicValueKind::Text: return AsText();
            case DynamicValueKind::Color:
            {
                const Engine::Color c = AsColor();
                // Components are written as the floats stored, not scaled to 0-255: opaque red
                // gives "RGBA(1, 0, 0, 1)".
                return "RGBA(" + Components({c.r, c.g, c.b, c.a}) + ")";
            }
            case DynamicValueKind::Vector3:
            {
                const Engine::Vector3 v = AsVector3();
                return "(" + Components({v.x, v.y, v.z}) + ")";
            }
            case DynamicValueKind::Rotation:
            {
                const Engine::Quaternion q = AsRotation();
                return "(" + Components({q.x, q.y, q.z, q.w}) + ")";
            }
            case DynamicValueKind::GameObject:
            {
                const Engine::GameObject* object = AsGameObject();
                return object ? object->Name() : std::string();
            }
            case DynamicValueKind::Asset: return Common::AssetName(AsAsset().get());
        }
        // Reached when no case matches, as for a variant left without a value by an exception
        // during assignment, whose index casts to -1.
        throw Engine::ArgumentOutOfRange("kind");
    }

    bool operator==(const DynamicValue& a, const DynamicValue& b)
    {
        // Kinds are never converted for comparison, so true and the number 1 differ. This test
        // also guarantees that the exact reads on b below match its kind.
        if (a.Kind() != b.Kind()) return false;
        switch (a.Kind())
        {
            case DynamicValueKind::None: return true;
            case DynamicValueKind::Bool: return a.AsBool() == b.AsBool();
            // Plain double comparison: a NaN value is not equal even to itself.
            case DynamicValueKind::Number: return a.AsNumber() == b.AsNumber();
            case DynamicValueKind::Text: return a.AsText() == b.AsText();
            case DynamicValueKind::Color: return a.AsColor() == b.AsColor();
            case DynamicValueKind::Vector3: return a.AsVector3() == b.AsVector3();
            case DynamicValueKind::Rotation: return a.AsRotation() == b.AsRotation();
            // Both sides read as null once destroyed, so two different destroyed objects compare
            // equal, yet neither equals a value of kind none.
            case DynamicValueKind::GameObject: return a.AsGameObject() == b.AsGameObject();
            case DynamicValueKind::Asset: return a.AsAsset() == b.AsAsset();
        }
        return false;
    }
}

using Veltrane::Runtime::Variables::DynamicValue;
using Veltrane::Runtime::Variables::DynamicValueKind;
using Veltrane::Runtime::Variables::HasExactlyKeys;
using Veltrane::Runtime::Variables::ReadAnyAsset;

// Picks the kind from the shape of the JSON. The two reference keys are tested by presence, before
// the exact key sets, and anything unmatched ends in the final Fail. A colour without "a", for
// example, has three keys that are not x, y and z, and is refused.
void Engine::ArchiveTraits<DynamicValue>::Read(Engine::Archive& ar, const nlohmann::json& in, DynamicValue& value)
{
    if (in.is_null())
        value = DynamicValue();
    else if (in.is_boolean())
        value = DynamicValue(in.get<bool>());
    else if (in.is_number())
    {
        // Integers take this path too, so a stored 3 comes back as the double 3.0.
        double number = 0.0;
        ar.Value(number);
        value = DynamicValue(number);
    }
    else if (in.is_string())
        value = DynamicValue(in.get<std::string>());
    else if (in.is_object() && in.contains("$object"))
    {
        // Only the presence of "$object" was tested, so the rest of the object is left to the
        // reader of Ref.
        Engine::Ref<Engine::GameObject> object;
        ar.Value(object);
        value = DynamicValue(object);
    }
    else if (in.is_object() && in.contains("$asset"))
        value = DynamicValue(ReadAnyAsset(ar, in));
    else if (in.is_object() && HasExactlyKeys(in, {"r", "g", "b", "a"}))
    {
        Engine::Color color;
        ar.Value(color);
        value = DynamicValue(color);
    }
    else if (in.is_object() && HasExactlyKeys(in, {"x", "y", "z", "w"}))
    {
        // Told apart from a vector by the key count, four against three, so the order of these two
        // branches does not matter.
        Engine::Quaternion rotation;
        ar.Value(rotation);
        value = DynamicValue(rotation);
    }
    else if (in.is_object() && HasExactlyKeys(in, {"x", "y", "z"}))
    {
        Engine::Vector3 vector{0.0f};
        ar.Value(vector);
        value = DynamicValue(vector);
    }
    else
        ar.Fail("expected a value (null, a truth value, a number, a text, a colour, a vector, a rotation, an "
                "object or an asset reference), got " + std::string(Engine::DescribeJson(in)));
}

// Mirrors Read: a new kind needs a shape here that none of Read's earlier branches would claim.
// Simple kinds are assigned to out directly, and the structured ones go through the archive's own
// traits by way of a local copy.
void Engine::ArchiveTraits<DynamicValue>::Write(Engine::Archive& ar, nlohmann::json& out, DynamicValue& value)
{
    switch (value.Kind())
    {
        case DynamicValueKind::None: out = nullptr; return;
        case DynamicValueKind::Bool: out = value.AsBool(); return;
        case DynamicValueKind::Number:
        {
            double number = value.AsNumber();
            ar.Value(number);
            return;
        }
        case DynamicValueKind::Text: out = value.AsText(); return;
        case DynamicValueKind::Color:
        {
            Engine::Color color = value.AsColor();
            ar.Value(color);
            return;
        }
        case DynamicValueKind::Vector3:
        {
            Engine::Vector3 vector = value.AsVector3();
            ar.Value(vector);
            return;
        }
        case DynamicValueKind::Rotation:
        {
            Engine::Quaternion rotation = value.AsRotation();
            ar.Value(rotation);
            return;
        }
        case DynamicValueKind::GameObject:
        {
            // AsGameObject turns a destroyed object into null, so an empty reference is handed to
            // the archive and not a stale one.
            Engine::Ref<Engine::GameObject> object(value.AsGameObject());
            ar.Value(object);
            return;
        }
        case DynamicValueKind::Asset:
        {
            // The pointer is not tested because the constructors store an asset only when it is
            // not null. The path is all that is written, so an asset without one could not be
            // found again on reading.
            const std::string& path = value.AsAsset()->Path();
            if (path.empty()) ar.Fail("cannot refer to an asset that was not loaded from an asset database");
            out = nlohmann::json::object({{"$asset", path}});
            return;
        }
    }
    ar.Fail("a value of an unknown kind cannot be stored");
}
