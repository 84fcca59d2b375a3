#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine
{
    class Archive;

    // A light of the scene; only its colour matters to a headless engine. Each change of colour is
    // recorded as a "render" record.
    class Light final : public Component
    {
    public:
        const Color& GetColor() const { return m_Color; }
        void SetColor(const Color& color);

        void Serialize(Archive& ar) override;

    private:
        Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    };
}
