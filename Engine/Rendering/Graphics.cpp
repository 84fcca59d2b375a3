/*
 * Notes each requested draw for the current frame and counts it in a running total; nothing is
 * rendered.
 */
#include "Engine/Rendering/Graphics.h"

#include "Engine/Core/Errors.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Time/Time.h"

#include <string>

namespace Engine
{
    Graphics::Graphics(Scene&) {}

    void Graphics::RenderMesh(const RenderParams& params, const Mesh& mesh, int32_t submesh, const glm::mat4&)
    {
        if (submesh != 0) throw ArgumentOutOfRange("submesh", "a mesh has one submesh, 0; got " + std::to_string(submesh));
        const int64_t frame = Time::FrameCount();
        // The first draw of a new frame empties the list, so a frame without draws leaves the
        // earlier one's records readable.
        if (frame != m_Frame)
        {
            m_Draws.clear();
            m_Frame = frame;
        }
        DrawRecord& record = m_Draws.emplace_back();
        record.Vertices = mesh.VertexCount();
        record.Triangles = mesh.TriangleCount();
        record.Material = params.Material;
        if (params.PropertyBlock) record.OverrideColor = params.PropertyBlock->GetColor(PROPERTY_COLOR);
        ++m_Total;
    }
}
