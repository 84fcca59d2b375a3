/*
 * Turns the segments of a trail into a ribbon mesh. The vertex, texture and index arrays are
 * members that are cleared and refilled on every update, so their storage is reused once OnStart
 * has made it large enough. OnUpdate fills the three arrays in matching order, then hands them to
 * the mesh.
 */
#include "Melee/Runtime/Classes/Trail/TrailMesh.h"

#include <algorithm>

namespace Veltrane::Runtime::Melee
{
    TrailMesh::TrailMesh(Melee::Trail& trail) : m_Trail(&trail)
    {
        m_Vertices.reserve(VERTEX_CAPACITY);
        m_Textures.reserve(VERTEX_CAPACITY);
        m_Triangles.reserve(TRIANGLE_CAPACITY);
        m_Mesh.MarkDynamic();
        m_Mesh.Reserve(VERTEX_CAPACITY, TRIANGLE_CAPACITY);
    }

    void TrailMesh::OnStart(int32_t quads)
    {
        // The output holds a segment per sample and the last knot: quads + 2 at most.
        const size_t vertices = 2 * (static_cast<size_t>(std::max(quads, 0)) + 2);
        // Each pair of neighbouring segments makes a quad of six indices, so quads + 2 segments
        // need room for quads + 1 quads.
        const size_t indices = 6 * (static_cast<size_t>(std::max(quads, 0)) + 1);
        if (m_Vertices.capacity() < vertices) m_Vertices.reserve(vertices);
        if (m_Textures.capacity() < vertices) m_Textures.reserve(vertices);
        if (m_Triangles.capacity() < indices) m_Triangles.reserve(indices);
        m_Mesh.Reserve(vertices, indices);
    }

    void TrailMesh::OnUpdate(const std::vector<TrailArc::Segment>& segments)
    {
        m_Vertices.clear();
        m_Textures.clear();
        m_Triangles.clear();
        for (const TrailArc::Segment& segment : segments)
        {
            m_Vertices.push_back(segment.A);
            m_Vertices.push_back(segment.B);
        }
        const size_t n = m_Vertices.size();
        // One segment (two vertices) would divide by zero: its lone pair sits at u = 0.
        const auto span = static_cast<float>(std::max<size_t>(n >= 2 ? n - 2 : 0, 1));
        for (size_t k = 0; k < segments.size(); ++k)
        {
            // Both edges of a segment share one u. Three segments give six vertices and a span of
            // 4, so u runs 0, 0.5, 1.
            const float u = static_cast<float>(2 * k) / span;
            m_Textures.emplace_back(u, 1.0f);
            m_Textures.emplace_back(u, 0.0f);
        }
        for (size_t k = 0; k + 1 < segments.size(); ++k)
        {
            const auto i = static_cast<int32_t>(2 * k);
            // Even vertices lie on edge A and odd ones on edge B. The two triangles share the
            // diagonal i to i + 3: for k = 1 they are 2, 3, 5 and 2, 5, 4.
            m_Triangles.insert(m_Triangles.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
        }
        m_Mesh.Clear();
        m_Mesh.SetVertices(m_Vertices);
        m_Mesh.SetUVs(0, m_Textures);
        m_Mesh.SetTriangles(m_Triangles, 0);
        m_Mesh.RecalculateNormals();
    }
}
