/*
 * Fills a mesh in dependency order: vertices first, then texture coordinates and triangles, which
 * are checked against them, and normals last, computed from both. Each setter checks its whole
 * input before it copies, so a refused call leaves the mesh as it was. Normals don't follow later
 * edits; RecalculateNormals must run again.
 */
#include "Engine/Rendering/Mesh.h"

#include "Engine/Core/Errors.h"

#include <string>

namespace Engine
{
    void Mesh::Clear()
    {
        m_Vertices.clear();
        m_UVs.clear();
        m_Triangles.clear();
        m_Normals.clear();
    }

    void Mesh::Reserve(size_t vertices, size_t indices)
    {
        m_Vertices.reserve(vertices);
        m_UVs.reserve(vertices);
        m_Normals.reserve(vertices);
        m_Triangles.reserve(indices);
    }

    // Replaces positions only: texture coordinates and normals keep their old contents and count
    // until they are set or recalculated.
    void Mesh::SetVertices(const std::vector<Vector3>& vertices)
    {
        // The triangles already set must still name vertices; clear the mesh first to shrink it.
        for (int32_t index : m_Triangles)
            if (static_cast<size_t>(index) >= vertices.size())
                throw ArgumentError("the triangles name vertex " + std::to_string(index) + ", beyond the " +
                                    std::to_string(vertices.size()) + " vertices given");
        m_Vertices.assign(vertices.begin(), vertices.end());
    }

    void Mesh::SetUVs(int32_t channel, const std::vector<Vector2>& uvs)
    {
        if (channel != 0) throw ArgumentOutOfRange("channel", "a mesh has one texture channel, 0; got " + std::to_string(channel));
        if (uvs.size() != m_Vertices.size())
            throw ArgumentError("a mesh needs one texture coordinate per vertex: " + std::to_string(uvs.size()) + " for " +
                                std::to_string(m_Vertices.size()) + " vertices");
        m_UVs.assign(uvs.begin(), uvs.end());
    }

    void Mesh::SetTriangles(const std::vector<int32_t>& triangles, int32_t submesh)
    {
        if (submesh != 0) throw ArgumentOutOfRange("submesh", "a mesh has one submesh, 0; got " + std::to_string(submesh));
        if (triangles.size() % 3 != 0)
            throw ArgumentError("triangle indices come in threes; got " + std::to_string(triangles.size()));
        // With 4 vertices, indices 0 to 3 pass while -1 and 4 throw. RecalculateNormals relies on
        // this to index without checks.
        for (int32_t index : triangles)
            if (index < 0 || static_cast<size_t>(index) >= m_Vertices.size())
                throw ArgumentError("triangle index " + std::to_string(index) + " names no vertex of " +
                                    std::to_string(m_Vertices.size()));
        m_Triangles.assign(triangles.begin(), triangles.end());
    }

    void Mesh::RecalculateNormals()
    {
        m_Normals.assign(m_Vertices.size(), Vector3(0.0f));
        // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty list from
        // wrapping round: 2 < 0 ends the loop at once.
        for (size_t i = 0; i + 2 < m_Triangles.size(); i += 3)
        {
            const auto a = static_cast<size_t>(m_Triangles[i]);
            const auto b = static_cast<size_t>(m_Triangles[i + 1]);
            const auto c = static_cast<size_t>(m_Triangles[i + 2]);
            // Left unnormalised, so its length is twice the triangle's area and larger faces weigh
            // more. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1); swapping the last two gives
            // (0,0,-1).
            const Vector3 face = glm::cross(m_Vertices[b] - m_Vertices[a], m_Vertices[c] - m_Vertices[a]);
            m_Normals[a] += face;
            m_Normals[b] += face;
            m_Normals[c] += face;
        }
        for (Vector3& normal : m_Normals)
        {
            const float length = glm::length(normal);
            // A vertex with no faces, or whose faces cancel out, has length zero; dividing would
            // give NaN.
            normal = length > 0.0f ? normal / length : Vector3(0.0f);
        }
    }
}
