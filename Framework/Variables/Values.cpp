/*
 * Turns loosely typed DynamicValue input into concrete values, replacing what does not fit with a
 * fixed fallback instead of failing. For numbers, truth values, colours and vectors, Create builds
 * a default value and passes the input through Set, so creation and later assignment follow one
 * conversion rule. Strings and scene objects convert first and hand the result to the constructor.
 */
#include "Framework/Variables/Values.h"

#include "Engine/Core/Text.h"
#include "Engine/Scene/RefSerialization.h"

namespace Veltrane::Runtime::Variables
{
    std::string ValueNumber::String() const { return Engine::Text::ToText(m_Value); }
    // An input with no number form overwrites the earlier number with 0.0; it does not leave it in
    // place.
    void ValueNumber::Set(const DynamicValue& value) { m_Value = value.TryNumber().value_or(0.0); }
    std::unique_ptr<TValue> ValueNumber::Create(const DynamicValue& value)
    {
        auto created = std::make_unique<ValueNumber>();
        created->Set(value);
        return created;
    }

    std::string ValueBool::String() const { return Engine::Text::ToText(m_Value); }
    void ValueBool::Set(const DynamicValue& value) { m_Value = value.TryBool().value_or(false); }
    std::unique_ptr<TValue> ValueBool::Create(const DynamicValue& value)
    {
        auto created = std::make_unique<ValueBool>();
        created->Set(value);
        return created;
    }

    std::unique_ptr<TValue> ValueString::Create(const DynamicValue& value)
    {
        return std::make_unique<ValueString>(value.ToString());
    }

    void ValueColor::Set(const DynamicValue& value)
    {
        // The type test comes first, so AsColor is only called on a value that holds a colour.
        m_Value = value.Is<Engine::Color>() ? value.AsColor() : Engine::Color{};
    }
    std::unique_ptr<TValue> ValueColor::Create(const DynamicValue& value)
    {
        auto created = std::make_unique<ValueColor>();
        created->Set(value);
        return created;
    }

    void ValueVector3::Set(const DynamicValue& value)
    {
        m_Value = value.Is<Engine::Vector3>() ? value.AsVector3() : Engine::Math::Zero();
    }
    std::unique_ptr<TValue> ValueVector3::Create(const DynamicValue& value)
    {
        auto created = std::make_unique<ValueVector3>();
        created->Set(value);
        return created;
    }

    Engine::GameObject* ValueGameObject::Value() const
    {
        Engine::GameObject* object = m_Value.Get();
        // The reference can still yield an object that is no longer alive, so both conditions are
        // tested. String, Copy and Get go through here and treat such an object as none.
        return object && object->IsAlive() ? object : nullptr;
    }

    std::string ValueGameObject::String() const
    {
        const Engine::GameObject* object = Value();
        return object ? object->Name() : "(none)";
    }

    // Copying through Value() means a dead object becomes an empty reference in the copy.
    std::unique_ptr<TValue> ValueGameObject::Copy() const { return std::make_unique<ValueGameObject>(Value()); }

    void ValueGameObject::Serialize(Engine::Archive& ar) { ar("m_Value", m_Value); }

    std::unique_ptr<TValue> ValueGameObject::Create(const DynamicValue& value)
    {
        return std::make_unique<ValueGameObject>(value.GetGameObject());
    }
}
