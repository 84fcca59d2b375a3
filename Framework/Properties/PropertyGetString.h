/*
 * Two constant text kinds and the property that owns one of them through their common base. Both
 * ignore the context and return a copy of their text as value and as label, so they differ in the
 * editor entry and in the key they serialize under, not in what a reader gets.
 */
#pragma once

#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    class PropertyTypeGetString : public TPropertyTypeGet<std::string>
    {
    };

    class PropertyGetString : public PropertyGet<PropertyTypeGetString>
    {
    public:
        // The constant empty text.
        PropertyGetString();
        // A constant.
        explicit PropertyGetString(std::string value);
        explicit PropertyGetString(std::unique_ptr<PropertyTypeGetString> kind) : PropertyGet(std::move(kind)) {}
    };

    // A one-line text typed in the editor. Label: the text itself.
    class GetStringString : public PropertyTypeGetString
    {
    public:
        GetStringString() = default;
        explicit GetStringString(std::string value) : m_Value(std::move(value)) {}

        std::string Get(const Args&) const override { return m_Value; }
        std::string String() const override { return m_Value; }
        // The key is m_Value here and m_Text in GetStringTextArea, so the fields written by one
        // kind do not match those the other reads.
        void Serialize(Engine::Archive& ar) override { ar("m_Value", m_Value); }

        static PropertyGetString Create(std::string value = {}) { return PropertyGetString(std::move(value)); }

    private:
        std::string m_Value;
    };

    // A text of several lines typed in the editor. Label: the text itself.
    class GetStringTextArea : public PropertyTypeGetString
    {
    public:
        GetStringTextArea() = default;
        explicit GetStringTextArea(std::string text) : m_Text(std::move(text)) {}

        std::string Get(const Args&) const override { return m_Text; }
        std::string String() const override { return m_Text; }
        void Serialize(Engine::Archive& ar) override { ar("m_Text", m_Text); }

        static PropertyGetString Create(std::string text = {})
        {
            // The kind is built explicitly because passing the text alone would select the
            // std::string constructor and produce a GetStringString.
            return PropertyGetString(std::make_unique<GetStringTextArea>(std::move(text)));
        }

    private:
        std::string m_Text;
    };
}
