#pragma once

#include "Engine/Core/Math.h"

#include <cstdint>
#include <vector>

namespace Engine
{
    // A mesh built in code: vertices, one texture channel, the triangles of submesh 0 and their
    // normals. Filling it copies into buffers it keeps, so a mesh refilled every frame allocates
    // only while its buffers grow.
    class Mesh
    {
    public:
        // Frequently rebuilt meshes say so; a headless engine only keeps the mark.
        void MarkDynamic() { m_IsDynamic = true; }
        bool IsDynamic() const { return m_IsDynamic; }

        // Empties every buffer, keeping their capacity.
        void Clear();
        // Room for this many vertices and triangle indices, so that refills up to them never allocate.
        void Reserve(size_t vertices, size_t indices);

        // Fewer vertices than the triangles already set name is an ArgumentError.
        void SetVertices(const std::vector<Vector3>& vertices);
        // Channel 0 only; another channel is an ArgumentOutOfRange. The count must match the vertices'.
        void SetUVs(int32_t channel, const std::vector<Vector2>& uvs);
        // Submesh 0 only; indices come in threes and name existing vertices, else an ArgumentError.
        void SetTriangles(const std::vector<int32_t>& triangles, int32_t submesh);
        // Each vertex's normal: the normalised sum of the faces around it (zero for a lone vertex).
        void RecalculateNormals();

        const std::vector<Vector3>& Vertices() const { return m_Vertices; }
        const std::vector<Vector2>& UVs() const { return m_UVs; }
        const std::vector<int32_t>& Triangles() const { return m_Triangles; }
        const std::vector<Vector3>& Normals() const { return m_Normals; }
        size_t VertexCount() const { return m_Vertices.size(); }
        size_t TriangleCount() const { return m_Triangles.size() / 3; }

    private:
        std::vector<Vector3> m_Vertices;
        std::vector<Vector2> m_UVs;
        std::vector<int32_t> m_Triangles;
        std::vector<Vector3> m_Normals;
        bool m_IsDynamic = false;
    };
}
