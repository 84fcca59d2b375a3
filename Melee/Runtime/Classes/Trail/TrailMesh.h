#pragma once

#include "Melee/Runtime/Classes/Trail/TrailArc.h"

#include "Engine/Core/Math.h"
#include "Engine/Rendering/Mesh.h"

#include <cstdint>
#include <vector>

namespace Veltrane::Runtime::Melee
{
    class Trail;

    // The ribbon's mesh: a quad strip through the arc's output, edge A on v = 1 and edge B on v = 0,
    // u from 0 at the oldest sample to 1 at the newest knot. Rebuilt in place every update.
    class TrailMesh
    {
    public:
        static constexpr size_t VERTEX_CAPACITY = 64;
        static constexpr size_t TRIANGLE_CAPACITY = 192;

        explicit TrailMesh(Melee::Trail& trail);

        // Raises the capacities to what `quads` quads need.
        void OnStart(int32_t quads);
        // Rebuilds vertices, texture coordinates and triangles from the segments and uploads them.
        void OnUpdate(const std::vector<TrailArc::Segment>& segments);

        const std::vector<Engine::Vector3>& Vertices() const { return m_Vertices; }
        const std::vector<Engine::Vector2>& Textures() const { return m_Textures; }
        const std::vector<int32_t>& Triangles() const { return m_Triangles; }
        const Engine::Mesh& Mesh() const { return m_Mesh; }
        Melee::Trail& Trail() const { return *m_Trail; }

    private:
        Melee::Trail* m_Trail;
        std::vector<Engine::Vector3> m_Vertices;
        std::vector<Engine::Vector2> m_Textures;
        std::vector<int32_t> m_Triangles;
        Engine::Mesh m_Mesh;
    };
}
