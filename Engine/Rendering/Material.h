#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Serialization/Asset.h"

namespace Engine
{
    class Archive;

    // A material asset: only its colour matters to a headless engine. Draws never copy it; per-draw
    // changes go through an override block.
    class Material final : public Asset
    {
    public:
        const Color& GetColor() const { return m_Color; }
        void SetColor(const Color& color) { m_Color = color; }

        void Serialize(Archive& ar) override;

    private:
        Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    };
}
