#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Rendering/MaterialPropertyBlock.h"
#include "Engine/Rendering/RenderParams.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine
{
    class Mesh;
    class Scene;

    // One direct draw as the scene saw it.
    struct DrawRecord
    {
        size_t Vertices = 0;
        size_t Triangles = 0;
        std::shared_ptr<Engine::Material> Material;
        // The "_Color" of the draw's override block, when it set one.
        std::optional<Color> OverrideColor;
    };

    // The scene's drawing service: direct draw requests, kept for the frame that made them so that
    // a test or the arena can see what was drawn. The list is emptied, not freed, when a new frame
    // draws, so steady drawing allocates nothing.
    class Graphics
    {
    public:
        static inline const int32_t PROPERTY_COLOR = ShaderPropertyId("_Color");

        explicit Graphics(Scene& scene);

        // Draws submesh 0 of `mesh` (another submesh is an ArgumentOutOfRange) with `params`.
        // The mesh is read now; the transform is accepted and not kept.
        void RenderMesh(const RenderParams& params, const Mesh& mesh, int32_t submesh, const glm::mat4& objectToWorld);

        // The draws of the latest frame that drew.
        const std::vector<DrawRecord>& Draws() const { return m_Draws; }
        int64_t DrawFrame() const { return m_Frame; }
        // Every draw since the scene began.
        int64_t TotalDraws() const { return m_Total; }

    private:
        std::vector<DrawRecord> m_Draws;
        int64_t m_Frame = -1;
        int64_t m_Total = 0;
    };
}
