/*
 * Connects getter and setter properties to variables through small converter structs and two class
 * templates. A getter asks its stored field for the variable's value under the given Args and
 * passes it through the converter's Read; a setter turns the value into a DynamicValue with Write
 * and hands it to its field. The converter also supplies the type identifier for a default-built
 * field, so the identifier and both conversions come from one place. Aliases at the end combine
 * each property base with a local or global, name or list field. None of the templates caches a
 * value, so each Get asks the field again.
 */
#pragma once

#include "Engine/Core/IdString.h"
#include "Engine/Core/Math.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/PropertyGet.h"
#include "Framework/Properties/PropertyGetAssets.h"
#include "Framework/Properties/PropertyGetBool.h"
#include "Framework/Properties/PropertyGetColor.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetDirection.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetPosition.h"
#include "Framework/Properties/PropertyGetString.h"
#include "Framework/Properties/PropertySetters.h"
#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/Fields.h"
#include "Framework/Variables/Values.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    // How a property kind of one value type meets variables: the type identifier its variable fields
    // are built with, how a variable's value reads as the kind's value (a value of another class reads
    // as the type's none), and how the kind's value is written.
    struct VariableNumber
    {
        // Has to name the same value class that Read and Write deal in, because default-built
        // fields take their type from here.
        static Engine::IdString TypeId() { return Variables::ValueNumber::TYPE_ID; }
        // A truth value reads as 1 or 0.
        static double Read(const Variables::DynamicValue& value) { return value.TryNumber().value_or(0.0); }
        // Relies on the implicit conversion from double to DynamicValue, as the other converters
        // do with their own types.
        static Variables::DynamicValue Write(double value) { return value; }
    };

    struct VariableBool
    {
        static Engine::IdString TypeId() { return Variables::ValueBool::TYPE_ID; }
        // A number reads as true unless zero.
        static bool Read(const Variables::DynamicValue& value) { return value.TryBool().value_or(false); }
        static Variables::DynamicValue Write(bool value) { return value; }
    };

    struct VariableString
    {
        static Engine::IdString TypeId() { return Variables::ValueString::TYPE_ID; }
        // Any value reads as its text form.
        static std::string Read(const Variables::DynamicValue& value) { return value.ToString(); }
        // The text is not parsed: a number read as text and written back goes in as a string.
        static Variables::DynamicValue Write(const std::string& value) { return value; }
    };

    struct VariableColor
    {
        static Engine::IdString TypeId() { return Variables::ValueColor::TYPE_ID; }
        static Engine::Color Read(const Variables::DynamicValue& value)
        {
            // The class is tested before AsColor is called, so a value of another class gives a
            // default-constructed Color.
            return value.Is<Engine::Color>() ? value.AsColor() : Engine::Color{};
        }
        static Variables::DynamicValue Write(const Engine::Color& value) { return value; }
    };

    // Shared by the position, direction and plain vector kinds; what tells those apart is the
    // property base, not the conversion.
    struct VariableVector3
    {
        static Engine::IdString TypeId() { return Variables::ValueVector3::TYPE_ID; }
        static Engine::Vector3 Read(const Variables::DynamicValue& value)
        {
            // The zero vector stands for "no vector here", so a caller cannot tell it from a
            // stored (0, 0, 0).
            return value.Is<Engine::Vector3>() ? value.AsVector3() : Engine::Math::Zero();
        }
        static Variables::DynamicValue Write(const Engine::Vector3& value) { return value; }
    };

    struct VariableGameObject
    {
        static Engine::IdString TypeId() { return Variables::ValueGameObject::TYPE_ID; }
        // Hands out a plain pointer that carries no ownership, and a caller must expect null.
        static Engine::GameObject* Read(const Variables::DynamicValue& value) { return value.GetGameObject(); }
        static Variables::DynamicValue Write(Engine::GameObject* value) { return value; }
    };

    // Assets of class TAsset (or derived), held by the value class TValueClass.
    template <class TValueClass, class TAsset>
    struct VariableAsset
    {
        static Engine::IdString TypeId() { return TValueClass::TYPE_ID; }
        // The returned pointer shares ownership, so the asset stays alive while the caller holds
        // it, even if the variable changes meanwhile.
        static std::shared_ptr<TAsset> Read(const Variables::DynamicValue& value) { return value.template GetAsset<TAsset>(); }
        static Variables::DynamicValue Write(const std::shared_ptr<TAsset>& value) { return value; }
    };

    // A getter kind reading a variable. Stored field: m_Variable (the field). Label: the field's text.
    template <class TBase, class TField, class TConvert>
    class TGetVariable : public TBase
    {
    public:
        using Result = typename TBase::Result;

        // The field gets the converter's type identifier before Serialize can run on it.
        TGetVariable() : m_Variable(TConvert::TypeId()) {}
        // Takes the field as it is; its type is not compared with TConvert::TypeId(), so the
        // caller must pass a matching one.
        explicit TGetVariable(TField variable) : m_Variable(std::move(variable)) {}

        // Read's return type must convert to the base's Result, which is checked when an alias is
        // instantiated.
        Result Get(const Args& args) const override { return TConvert::Read(m_Variable.Get(args)); }
        std::string String() const override { return m_Variable.String(); }
        // The key is part of the stored data; renaming it would stop existing data from matching.
        void Serialize(Engine::Archive& ar) override { ar("m_Variable", m_Variable); }

        const TField& Variable() const { return m_Variable; }

    private:
        TField m_Variable;
    };

    // A setter kind writing a variable; its read-back is the variable's value read as the kind's type.
    template <class TBase, class TField, class TConvert>
    class TSetVariable : public TBase
    {
    public:
        using Result = typename TBase::Result;

        TSetVariable() : m_Variable(TConvert::TypeId()) {}
        explicit TSetVariable(TField variable) : m_Variable(std::move(variable)) {}

        // Const because the property itself keeps its field unchanged; the write goes through the
        // field to the variable that args leads to.
        void Set(const Result& value, const Args& args) const override { m_Variable.Set(TConvert::Write(value), args); }
        // Uses the same Read as the getters, so a number setter whose variable holds true reads
        // back 1.
        Result Get(const Args& args) const override { return TConvert::Read(m_Variable.Get(args)); }
        std::string String() const override { return m_Variable.String(); }
        void Serialize(Engine::Archive& ar) override { ar("m_Variable", m_Variable); }

        const TField& Variable() const { return m_Variable; }

    private:
        TField m_Variable;
    };

// With Name = Decimal the first line becomes GetDecimalLocalName =
// TGetVariable<PropertyTypeGetDecimal, Variables::FieldGetLocalName, VariableNumber>. The last
// alias brings its own semicolon, so the uses below have none.
#define VELTRANE_VARIABLE_GETTERS(Name, Base, Convert)                                            \
    using Get##Name##LocalName = TGetVariable<Base, Variables::FieldGetLocalName, Convert>;       \
    using Get##Name##LocalList = TGetVariable<Base, Variables::FieldGetLocalList, Convert>;       \
    using Get##Name##GlobalName = TGetVariable<Base, Variables::FieldGetGlobalName, Convert>;     \
    using Get##Name##GlobalList = TGetVariable<Base, Variables::FieldGetGlobalList, Convert>;

// Differs from the getter macro in using the FieldSet types, which must offer both Set and Get.
#define VELTRANE_VARIABLE_SETTERS(Name, Base, Convert)                                            \
    using Set##Name##LocalName = TSetVariable<Base, Variables::FieldSetLocalName, Convert>;       \
    using Set##Name##LocalList = TSetVariable<Base, Variables::FieldSetLocalList, Convert>;       \
    using Set##Name##GlobalName = TSetVariable<Base, Variables::FieldSetGlobalName, Convert>;     \
    using Set##Name##GlobalList = TSetVariable<Base, Variables::FieldSetGlobalList, Convert>;

    using VariableSprite = VariableAsset<Variables::ValueSprite, Sprite>;
    using VariableTexture = VariableAsset<Variables::ValueTexture, Texture>;

    // The asset converters need the one-word aliases above, since the comma in VariableAsset<...,
    // ...> would split it into two macro arguments. A new value type needs a converter and a line
    // in each list it should appear in.
    VELTRANE_VARIABLE_GETTERS(Decimal, PropertyTypeGetDecimal, VariableNumber)
    VELTRANE_VARIABLE_GETTERS(Bool, PropertyTypeGetBool, VariableBool)
    VELTRANE_VARIABLE_GETTERS(String, PropertyTypeGetString, VariableString)
    VELTRANE_VARIABLE_GETTERS(GameObject, PropertyTypeGetGameObject, VariableGameObject)
    VELTRANE_VARIABLE_GETTERS(Position, PropertyTypeGetPosition, VariableVector3)
    VELTRANE_VARIABLE_GETTERS(Direction, PropertyTypeGetDirection, VariableVector3)
    VELTRANE_VARIABLE_GETTERS(Color, PropertyTypeGetColor, VariableColor)
    VELTRANE_VARIABLE_GETTERS(Sprite, PropertyTypeGetSprite, VariableSprite)
    VELTRANE_VARIABLE_GETTERS(Texture, PropertyTypeGetTexture, VariableTexture)

    VELTRANE_VARIABLE_SETTERS(Number, PropertyTypeSetNumber, VariableNumber)
    VELTRANE_VARIABLE_SETTERS(Bool, PropertyTypeSetBool, VariableBool)
    VELTRANE_VARIABLE_SETTERS(String, PropertyTypeSetString, VariableString)
    VELTRANE_VARIABLE_SETTERS(GameObject, PropertyTypeSetGameObject, VariableGameObject)
    VELTRANE_VARIABLE_SETTERS(Position, PropertyTypeSetPosition, VariableVector3)
    VELTRANE_VARIABLE_SETTERS(Vector3, PropertyTypeSetVector3, VariableVector3)
    VELTRANE_VARIABLE_SETTERS(Color, PropertyTypeSetColor, VariableColor)
    VELTRANE_VARIABLE_SETTERS(Sprite, PropertyTypeSetSprite, VariableSprite)
    VELTRANE_VARIABLE_SETTERS(Texture, PropertyTypeSetTexture, VariableTexture)

#undef VELTRANE_VARIABLE_GETTERS
#undef VELTRANE_VARIABLE_SETTERS
}
