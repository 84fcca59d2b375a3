/*
 * Guards each access to the held value, so a variable without one reads as none and ignores
 * writes. Construction from an unregistered identifier gives such a variable instead of throwing,
 * but reading stored data does not accept it.
 */
#include "Framework/Variables/TVariable.h"

#include "Framework/Variables/ValueTypes.h"

namespace Veltrane::Runtime::Variables
{
    TVariable::TVariable(const Engine::IdString& typeId) : m_Value(ValueTypes::Create(typeId)) {}

    Engine::IdString TVariable::TypeID() const { return m_Value ? m_Value->TypeID() : Engine::IdString(); }

    DynamicValue TVariable::Get() const { return m_Value ? m_Value->Get() : DynamicValue(); }

    void TVariable::Set(const DynamicValue& value)
    {
        if (m_Value) m_Value->Set(value);
    }

    std::string TVariable::String() const { return m_Value ? m_Value->String() : std::string(); }

    std::unique_ptr<TValue> TVariable::CopyValue() const { return m_Value ? m_Value->Copy() : nullptr; }

    void TVariable::Serialize(Engine::Archive& ar)
    {
        ar("m_Value", m_Value);
        if (ar.IsReading() && !m_Value) ar.Fail("a variable needs a value (\"m_Value\" with a \"$type\")");
    }

    // Without a value the text after the colon is empty: "hp" gives "hp: ".
    std::string NameVariable::Title() const { return m_Name + ": " + String(); }

    void NameVariable::Serialize(Engine::Archive& ar)
    {
        ar("m_Name", m_Name);
        // The base call adds "m_Value" beside "m_Name" in the same object and keeps the check for
        // a missing value.
        TVariable::Serialize(ar);
    }
}
