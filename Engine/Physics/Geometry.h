#pragma once

#include <glm/glm.hpp>

#include <cstdint>

// Exact shape tests for the physics world. Everything is computed in double from the float inputs, so
// a boundary decision (touching counts) depends on the inputs and not on rounding along the way.
namespace Engine::Geometry
{
    enum class ShapeKind : int32_t
    {
        // A segment swept by a radius; a sphere is a capsule whose two ends coincide.
        Capsule = 0,
        // An oriented box.
        Box = 1,
    };

    // A collider or query shape in world space.
    struct Shape
    {
        ShapeKind Kind = ShapeKind::Capsule;
        // Capsule: the centres of the two end spheres. Box: P0 is the centre.
        glm::dvec3 P0{0.0};
        glm::dvec3 P1{0.0};
        double Radius = 0.0;
        // Box: columns are the box's unit axes in world space.
        glm::dmat3 Axes{1.0};
        glm::dvec3 HalfExtents{0.0};

        static Shape Sphere(const glm::dvec3& center, double radius);
        static Shape Capsule(const glm::dvec3& p0, const glm::dvec3& p1, double radius);
        static Shape Box(const glm::dvec3& center, const glm::dmat3& axes, const glm::dvec3& halfExtents);

        glm::dvec3 Center() const { return Kind == ShapeKind::Box ? P0 : (P0 + P1) * 0.5; }
    };

    // Closest point of the segment [a, b] to p; a degenerate segment gives a.
    glm::dvec3 ClosestPointOnSegment(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b);
    // Squared distance between the segments [p0, p1] and [q0, q1].
    double SegmentSegmentDistanceSquared(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& q0,
                                         const glm::dvec3& q1);
    // Squared distance between the segment [p0, p1] and the solid box (0 when they meet).
    double SegmentBoxDistanceSquared(const glm::dvec3& p0, const glm::dvec3& p1, const Shape& box);

    // Squared distance between the point c and the segment [q0, q1]: for finite inputs, to the last
    // bit the value SegmentSegmentDistanceSquared gives for the segment [c, c] (first when `pointFirst`).
    double PointSegmentDistanceSquared(const glm::dvec3& c, const glm::dvec3& q0, const glm::dvec3& q1, bool pointFirst);

    // Whether the two shapes share a point; touching counts. A negative radius is an empty shape.
    bool Overlaps(const Shape& a, const Shape& b);

    // An axis-aligned box around a shape, a little larger than the shape so that rounding can never
    // make it miss a pair the exact test finds. A shape with a non-finite bound spans everything.
    struct Bounds
    {
        glm::dvec3 Min{0.0};
        glm::dvec3 Max{0.0};
    };

    Bounds BoundsOf(const Shape& shape);

    // True only when the boxes are apart along some axis (touching is not apart).
    inline bool Apart(const Bounds& a, const Bounds& b)
    {
        return a.Max.x < b.Min.x || b.Max.x < a.Min.x || a.Max.y < b.Min.y || b.Max.y < a.Min.y || a.Max.z < b.Min.z ||
               b.Max.z < a.Min.z;
    }

    // The point of the solid shape nearest to p (p itself when inside).
    glm::dvec3 ClosestPoint(const Shape& shape, const glm::dvec3& p);

    struct RayHit
    {
        double Distance = 0.0;
        glm::dvec3 Normal{0.0};
    };

    // The first point where the ray (unit direction) meets the solid shape, at a distance >= 0.
    // A ray that starts inside hits at distance 0 with the normal facing back along the ray.
    bool Raycast(const Shape& shape, const glm::dvec3& origin, const glm::dvec3& direction, RayHit& hit);

    enum class ShapeKind2D : int32_t
    {
        Circle = 0,
        Box = 1,
    };

    // A 2D collider in the XY plane.
    struct Shape2D
    {
        ShapeKind2D Kind = ShapeKind2D::Circle;
        glm::dvec2 Center{0.0};
        double Radius = 0.0;
        // Box: the box's unit axes in the plane.
        glm::dvec2 AxisX{1.0, 0.0};
        glm::dvec2 AxisY{0.0, 1.0};
        glm::dvec2 HalfExtents{0.0};
    };

    bool Overlaps(const Shape2D& a, const Shape2D& b);

    // As Bounds, in the plane.
    struct Bounds2D
    {
        glm::dvec2 Min{0.0};
        glm::dvec2 Max{0.0};
    };

    Bounds2D BoundsOf(const Shape2D& shape);

    inline bool Apart(const Bounds2D& a, const Bounds2D& b)
    {
        return a.Max.x < b.Min.x || b.Max.x < a.Min.x || a.Max.y < b.Min.y || b.Max.y < a.Min.y;
    }

    glm::dvec2 ClosestPoint(const Shape2D& shape, const glm::dvec2& p);
}
