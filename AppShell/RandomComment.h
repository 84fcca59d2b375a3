#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/TextLabel.h"

#include <string>
#include <vector>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::AppShell
{
    // Puts a random viewer comment on a label whenever a scene event calls SelectRandomConmment.
    //
    // Stored field: commentText (text label). The comments are the built-in table, not stored.
    class RandomComment final : public Engine::Component
    {
    public:
        static constexpr const char* EMPTY_LIST_WARNING = "The comment list is empty; there is no comment to show.";
        static constexpr const char* NO_LABEL_WARNING = "No text label is assigned to commentText.";

        RandomComment();

        Engine::Ref<Engine::TextLabel> commentText;

        // The stored scene name keeps its spelling.
        void SelectRandomConmment();

        std::vector<std::string>& Comments() { return comments; }

        // 161 entries of 78 texts; a text listed k times is drawn with probability k/161.
        static const std::vector<std::string>& BuiltInComments();

        void Serialize(Engine::Archive& ar) override;

    private:
        std::vector<std::string> comments;
    };
}
