#pragma once

#include "Engine/Scene/Component.h"

#include <string>

namespace Engine
{
    class Archive;

    // A text label of the user interface. Nothing is drawn: each change of the text is recorded as a
    // "ui" record "<object>: <text>", so a test or the runner sees what the player would read.
    class TextLabel final : public Component
    {
    public:
        const std::string& Text() const { return m_Text; }
        void SetText(std::string text);

        void Serialize(Archive& ar) override;

    private:
        std::string m_Text;
    };
}
