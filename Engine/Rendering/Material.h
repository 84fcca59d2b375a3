#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Serialization/NamedAsset.h"

namespace Engine
{
    class Archive;

    // A material asset: headless, only its name and colour matter. Draws never copy it; per-draw changes
    // go through an override block. The framework registers it (with its catalogue entry) as "Material".
    class Material final : public NamedAsset
    {
    public:
        using NamedAsset::NamedAsset;

        const Color& GetColor() const { return m_Color; }
        void SetColor(const Color& color) { m_Color = color; }

        // Stored fields: m_Name, m_Color (default opaque white).
        void Serialize(Archive& ar) override;

    private:
        Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    };
}
