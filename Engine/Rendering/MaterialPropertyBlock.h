#pragma once

#include "Engine/Core/Hash.h"
#include "Engine/Core/Math.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{
    // The identifier of a shader property by its name ("_Color"): the text's hash.
    inline int32_t ShaderPropertyId(std::string_view name) { return static_cast<int32_t>(Fnv1a32(name)); }

    // Per-draw overrides of a material's properties, so that a draw can change a colour without
    // copying the material. Setting a property already set replaces it in place.
    class MaterialPropertyBlock
    {
    public:
        void SetColor(int32_t id, const Color& color);
        // The colour set under `id`, or none.
        std::optional<Color> GetColor(int32_t id) const;
        bool IsEmpty() const { return m_Colors.empty(); }
        void Clear() { m_Colors.clear(); }

    private:
        std::vector<std::pair<int32_t, Color>> m_Colors;
    };
}
