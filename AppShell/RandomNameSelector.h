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
    // Puts a random viewer display name on a label whenever a scene event calls SelectRandomName.
    //
    // Stored fields: nameText (text label), names (list of texts; a new component starts with
    // BuiltInNames(), and a stored scene's list replaces it).
    class RandomNameSelector final : public Engine::Component
    {
    public:
        static constexpr const char* EMPTY_LIST_WARNING = "Danh sách tên trống. Vui lòng thêm các tên vào danh sách.";
        static constexpr const char* NO_LABEL_WARNING = "Chưa gán đối tượng nhãn văn bản cho trường nameText.";

        RandomNameSelector();

        Engine::Ref<Engine::TextLabel> nameText;
        std::vector<std::string> names;

        void SelectRandomName();

        // The 100 viewer display names a new component starts with.
        static const std::vector<std::string>& BuiltInNames();

        void Serialize(Engine::Archive& ar) override;
    };
}
