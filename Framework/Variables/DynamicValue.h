#pragma once

#include "Engine/Core/Errors.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Asset.h"
#include "Framework/Properties/AssetTypes.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

namespace Veltrane::Runtime::Variables
{
    enum class DynamicValueKind : int32_t
    {
        None = 0,
        Bool = 1,
        Number = 2,
        Text = 3,
        Color = 4,
        Vector3 = 5,
        Rotation = 6,
        GameObject = 7,
        Asset = 8,
    };

    // "number", "scene object": how messages name a kind.
    std::string_view KindName(DynamicValueKind kind);

    // The general conversion could not turn a value into the type asked for (a truth value from a
    // colour, or from a text that is neither "true" nor "false").
    class ConversionError : public std::runtime_error
    {
    public:
        explicit ConversionError(const std::string& message) : std::runtime_error(message) {}
    };

    // A value of one of the kinds that variables and graph parameters hold: none, a truth value, a
    // number (double; integers are stored as numbers), a text, a colour, a 3D vector, a rotation, a scene
    // object, or an asset (sprites, textures and every other asset kind). It is the one representation
    // in which typed variable values are read and written.
    //
    // Scene objects are held by Ref: a destroyed object keeps the scene-object kind but reads as null.
    // Assets are shared, never copied.
    class DynamicValue
    {
    public:
        DynamicValue() = default;
        DynamicValue(std::nullptr_t) {}
        DynamicValue(bool value) : m_Value(value) {}
        DynamicValue(double value) : m_Value(value) {}
        DynamicValue(float value) : m_Value(static_cast<double>(value)) {}
        template <class T>
            requires std::integral<T> && (!std::same_as<T, bool>) && (!std::same_as<T, char>)
        DynamicValue(T value) : m_Value(static_cast<double>(value))
        {
        }
        DynamicValue(std::string value) : m_Value(std::move(value)) {}
        DynamicValue(std::string_view value) : m_Value(std::string(value)) {}
        DynamicValue(const char* value) : m_Value(std::string(value ? value : "")) {}
        DynamicValue(const Engine::Color& value) : m_Value(value) {}
        DynamicValue(const Engine::Vector3& value) : m_Value(value) {}
        DynamicValue(const Engine::Quaternion& value) : m_Value(value) {}
        // A null object gives none.
        DynamicValue(Engine::GameObject* object);
        DynamicValue(const Engine::Ref<Engine::GameObject>& object);
        // A null asset gives none.
        template <class T>
            requires std::derived_from<T, Engine::Asset>
        DynamicValue(std::shared_ptr<T> asset)
        {
            if (asset) m_Value = std::shared_ptr<Engine::Asset>(std::move(asset));
        }

        DynamicValueKind Kind() const noexcept { return static_cast<DynamicValueKind>(m_Value.index()); }
        bool IsNone() const noexcept { return Kind() == DynamicValueKind::None; }

        // Exact type test: the stored value is a T itself. For assets the asset's own class must be T;
        // a class derived from T does not pass (see IsA and IsTexture).
        template <class T>
        bool Is() const;
        // The stored asset is a T or of a class derived from T.
        template <class T>
            requires std::derived_from<T, Engine::Asset>
        bool IsA() const
        {
            const auto* asset = std::get_if<std::shared_ptr<Engine::Asset>>(&m_Value);
            return asset && dynamic_cast<const T*>(asset->get()) != nullptr;
        }
        // Any kind of texture.
        bool IsTexture() const { return IsA<Common::Texture>(); }

        // Exact reads: an Engine::InvalidCast when the value is of another kind.
        bool AsBool() const;
        double AsNumber() const;
        const std::string& AsText() const;
        Engine::Color AsColor() const;
        Engine::Vector3 AsVector3() const;
        Engine::Quaternion AsRotation() const;
        // Null when the object was destroyed.
        Engine::GameObject* AsGameObject() const;
        const std::shared_ptr<Engine::Asset>& AsAsset() const;

        // Lenient reads: null when the value is not an object or not an asset of class T (or derived).
        Engine::GameObject* GetGameObject() const;
        template <class T>
            requires std::derived_from<T, Engine::Asset>
        std::shared_ptr<T> GetAsset() const
        {
            const auto* asset = std::get_if<std::shared_ptr<Engine::Asset>>(&m_Value);
            return asset ? std::dynamic_pointer_cast<T>(*asset) : nullptr;
        }
        // A number, or a truth value as 1 or 0; nothing for the other kinds.
        std::optional<double> TryNumber() const;
        // A truth value, or a number as true unless zero; nothing for the other kinds.
        std::optional<bool> TryBool() const;

        // The general conversion to a truth value: none is false, a truth value stays, a number is true
        // unless zero (NaN is true), a text "true" or "false" (any case, surrounding blanks ignored)
        // reads as such. Any other text, and every colour, vector, rotation, object or asset, raises a
        // ConversionError.
        bool ToBool() const;

        // The text form: "" for none, "True"/"False", numbers in their shortest round-trip form ("2.5",
        // "2", "1e+21", "NaN"), the text itself, "RGBA(r, g, b, a)", "(x, y, z)", "(x, y, z, w)" with
        // each component in shortest form, an object's name ("" once destroyed), an asset's name.
        std::string ToString() const;

        // Same kind and same payload; objects and assets compare by identity.
        friend bool operator==(const DynamicValue& a, const DynamicValue& b);

    private:
        using Storage = std::variant<std::monostate, bool, double, std::string, Engine::Color, Engine::Vector3,
                                     Engine::Quaternion, Engine::Ref<Engine::GameObject>, std::shared_ptr<Engine::Asset>>;

        [[noreturn]] void FailCast(DynamicValueKind wanted) const;

        Storage m_Value;
    };

    template <class T>
    bool DynamicValue::Is() const
    {
        if constexpr (std::is_same_v<T, bool>)
            return Kind() == DynamicValueKind::Bool;
        else if constexpr (std::is_same_v<T, double>)
            return Kind() == DynamicValueKind::Number;
        else if constexpr (std::is_same_v<T, std::string>)
            return Kind() == DynamicValueKind::Text;
        else if constexpr (std::is_same_v<T, Engine::Color>)
            return Kind() == DynamicValueKind::Color;
        else if constexpr (std::is_same_v<T, Engine::Vector3>)
            return Kind() == DynamicValueKind::Vector3;
        else if constexpr (std::is_same_v<T, Engine::Quaternion>)
            return Kind() == DynamicValueKind::Rotation;
        else if constexpr (std::is_same_v<T, Engine::GameObject>)
            return Kind() == DynamicValueKind::GameObject;
        else if constexpr (std::derived_from<T, Engine::Asset>)
        {
            const auto* asset = std::get_if<std::shared_ptr<Engine::Asset>>(&m_Value);
            return asset && typeid(**asset) == typeid(T);
        }
        else
            static_assert(sizeof(T) == 0, "a DynamicValue holds no such type");
    }
}

// Stored without "$type": null, true/false, a number, a text, {"r","g","b","a"} for a colour,
// {"x","y","z"} for a vector, {"x","y","z","w"} for a rotation, {"$object": "Parent/Child"} for a scene
// object and {"$asset": "path.json"} for an asset. An object with any other set of keys is an error.
template <>
struct Engine::ArchiveTraits<Veltrane::Runtime::Variables::DynamicValue>
{
    static void Read(Engine::Archive& ar, const nlohmann::json& in, Veltrane::Runtime::Variables::DynamicValue& value);
    static void Write(Engine::Archive& ar, nlohmann::json& out, Veltrane::Runtime::Variables::DynamicValue& value);
    static std::string Kind() { return "value of the variable's type"; }
};
