/*
 * Keeps a label's text and records each real change under its object's name; an equal text leaves
 * no record.
 */
#include "Engine/UI/TextLabel.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"

namespace Engine
{
    void TextLabel::SetText(std::string text)
    {
        if (text == m_Text) return;
        m_Text = std::move(text);
        GetScene().Record("ui", GetGameObject().Name() + ": " + m_Text);
    }

    void TextLabel::Serialize(Archive& ar)
    {
        ar("m_Text", m_Text);
    }
}
