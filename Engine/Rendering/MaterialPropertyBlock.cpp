/*
 * Keeps overrides in a flat list that both methods search from the front. SetColor appends only
 * when no entry matches, so an id appears once and GetColor can stop at its first hit.
 */
#include "Engine/Rendering/MaterialPropertyBlock.h"

namespace Engine
{
    void MaterialPropertyBlock::SetColor(int32_t id, const Color& color)
    {
        for (auto& [key, value] : m_Colors)
            if (key == id)
            {
                value = color;
                return;
            }
        m_Colors.emplace_back(id, color);
    }

    std::optional<Color> MaterialPropertyBlock::GetColor(int32_t id) const
    {
        for (const auto& [key, value] : m_Colors)
            if (key == id) return value;
        return std::nullopt;
    }
}
