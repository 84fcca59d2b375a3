/*
 * Checks how a mesh is filled and what it refuses, and how Graphics records draws. FillQuad gives
 * the tests a known mesh of four vertices and two triangles. A refused call must throw and leave
 * the mesh as it was. Graphics keeps a list of draws for the latest frame and a running total, so
 * the calls to scene.Step decide which list a draw lands in.
 */
#include "Engine/Core/Errors.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/MaterialPropertyBlock.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
    using namespace Engine;

    // A unit quad in the XY plane, wound so that its normals face -Z.
    void FillQuad(Mesh& mesh)
    {
        // Vertices go in first, because the coordinates and triangle indices are checked against
        // their count. The triangles share the diagonal from 0 to 3; for 0, 1, 3 the edges (0,1,0)
        // and (1,1,0) have the cross product (0,0,-1).
        mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
        mesh.SetUVs(0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
        mesh.SetTriangles({0, 1, 3, 0, 3, 2}, 0);
        mesh.RecalculateNormals();
    }

    TEST(Mesh, IsFilledAndRefilledInPlaceWithItsNormalsRecomputed)
    {
        Mesh mesh;
        mesh.MarkDynamic();
        FillQuad(mesh);
        ASSERT_EQ(mesh.VertexCount(), 4u);
        EXPECT_EQ(mesh.TriangleCount(), 2u);
        for (const Vector3& normal : mesh.Normals()) EXPECT_EQ(normal, Vector3(0.0f, 0.0f, -1.0f));

        // Clear must empty the mesh but keep its memory. The refill has the same four vertices, so
        // an unchanged address means that nothing was allocated again.
        const Vector3* buffer = mesh.Vertices().data();
        mesh.Clear();
        EXPECT_EQ(mesh.VertexCount(), 0u);
        FillQuad(mesh);
        EXPECT_EQ(mesh.Vertices().data(), buffer) << "refilling reuses the buffer";
        EXPECT_TRUE(mesh.IsDynamic());
    }

    TEST(Mesh, RefusesWhatNoMeshCouldHold)
    {
        Mesh mesh;
        mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        // Each line breaks one rule: a channel other than 0, one coordinate for three vertices,
        // two indices that make no whole triangle, index 3 where the vertices end at 2, and a
        // second argument of 1 on a mesh with no such part.
        EXPECT_THROW(mesh.SetUVs(1, {{0, 0}, {1, 0}, {0, 1}}), ArgumentOutOfRange);
        EXPECT_THROW(mesh.SetUVs(0, {{0, 0}}), ArgumentError);
        EXPECT_THROW(mesh.SetTriangles({0, 1}, 0), ArgumentError);
        EXPECT_THROW(mesh.SetTriangles({0, 1, 3}, 0), ArgumentError);
        EXPECT_THROW(mesh.SetTriangles({0, 1, 2}, 1), ArgumentOutOfRange);
        EXPECT_EQ(mesh.TriangleCount(), 0u) << "a refused list changes nothing";

        // Fewer vertices than the triangles name would leave them pointing past the buffer.
        Mesh quad;
        FillQuad(quad);
        EXPECT_THROW(quad.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), ArgumentError);
        EXPECT_EQ(quad.VertexCount(), 4u) << "a refused list changes nothing";
        // This walks all the triangles, including index 3, and so depends on the fourth vertex
        // having survived the refusal.
        quad.RecalculateNormals();
        EXPECT_EQ(quad.Normals().size(), 4u);
    }

    TEST(Graphics, RecordsTheDrawsOfTheLatestFrameWithTheirMaterialAndOverrideColour)
    {
        Scene scene;
        Graphics& graphics = scene.Service<Graphics>();
        Mesh mesh;
        FillQuad(mesh);
        auto material = std::make_shared<Material>();
        MaterialPropertyBlock block;
        block.SetColor(Graphics::PROPERTY_COLOR, Color{1.0f, 0.0f, 0.0f, 0.25f});
        // Setting the same property again replaces the colour; the alpha of 0.5 is the one
        // expected in the draw.
        block.SetColor(Graphics::PROPERTY_COLOR, Color{1.0f, 0.0f, 0.0f, 0.5f});

        RenderParams params;
        EXPECT_EQ(params.RenderingLayerMask, RenderParams::DEFAULT_RENDERING_LAYER_MASK);
        EXPECT_EQ(params.ShadowCasting, ShadowCastingMode::Off);
        scene.Step(1.0f / 64.0f);
        graphics.RenderMesh(params, mesh, 0, glm::mat4(1.0f));
        params.Material = material;
        // Only the address is stored in params, so the block has to outlive the draws made with
        // it.
        params.PropertyBlock = &block;
        graphics.RenderMesh(params, mesh, 0, glm::mat4(1.0f));
        ASSERT_EQ(graphics.Draws().size(), 2u);
        EXPECT_EQ(graphics.Draws()[0].Material, nullptr) << "a draw without a material is still recorded";
        EXPECT_FALSE(graphics.Draws()[0].OverrideColor.has_value());
        EXPECT_EQ(graphics.Draws()[1].Vertices, 4u);
        EXPECT_EQ(graphics.Draws()[1].Triangles, 2u);
        EXPECT_EQ(graphics.Draws()[1].Material, material);
        EXPECT_EQ(graphics.Draws()[1].OverrideColor, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
        EXPECT_THROW(graphics.RenderMesh(params, mesh, 1, glm::mat4(1.0f)), ArgumentOutOfRange);

        scene.Step(1.0f / 64.0f);
        graphics.RenderMesh(params, mesh, 0, glm::mat4(1.0f));
        EXPECT_EQ(graphics.Draws().size(), 1u) << "a new frame starts a new list";
        // Two draws in the first frame and one in the second. The refused draw is not counted.
        EXPECT_EQ(graphics.TotalDraws(), 3);
        EXPECT_EQ(ShaderPropertyId("_Color"), Graphics::PROPERTY_COLOR);
    }
}
