/*
 * Checks the distance and overlap functions of Geometry directly on shapes, with no scene
 * involved. Tables with closed-form answers are compared exactly and run a second time with the
 * ends or the shapes swapped, while seeded random cases are compared within a tolerance against a
 * slow numeric search. In the boundary tests a pair that just touches counts as overlapping, and
 * the same pair set slightly apart must not.
 */
#include "Engine/Physics/Geometry.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace Engine::Testing
{
    namespace
    {
        using glm::dvec2;
        using glm::dvec3;

        // A power of two, so sums such as 1.5 + BEYOND are exact in a double and the gap is not
        // lost to rounding.
        constexpr double BEYOND = 1.0 / 256.0;

        Geometry::Shape AxisBox(const dvec3& center, const dvec3& half) { return Geometry::Shape::Box(center, glm::dmat3(1.0), half); }

        double DistanceSquared(const dvec3& a, const dvec3& b) { return glm::dot(a - b, a - b); }

        // Minimises a convex function of t in [0, 1] by ternary search.
        template <class F>
        double ConvexMinimum(F&& f)
        {
            double lo = 0.0;
            double hi = 1.0;
            // Each pass keeps two thirds of the interval, and (2/3)^200 is about 1e-35, so the
            // bracket shrinks as far as doubles allow.
            for (int i = 0; i < 200; ++i)
            {
                const double a = lo + (hi - lo) / 3.0;
                const double b = hi - (hi - lo) / 3.0;
                // On a tie a convex function has its minimum between a and b, so cutting off the
                // part past b loses nothing.
                if (f(a) <= f(b))
                    hi = b;
                else
                    lo = a;
            }
            // The search only creeps towards a minimum that sits at an end, so both ends are also
            // evaluated exactly.
            return std::min({f(lo), f(0.0), f(1.0)});
        }

        dvec3 RandomPoint(std::mt19937& random, double extent)
        {
            std::uniform_real_distribution<double> coordinate(-extent, extent);
            return {coordinate(random), coordinate(random), coordinate(random)};
        }
    }

    TEST(PhysicsGeometry, SegmentBoxDistanceIsExactOnKnownBoundaries)
    {
        struct Case
        {
            const char* Name;
            dvec3 P0;
            dvec3 P1;
            double Expected;
        };
        // The expected values are squared distances. In the oblique case the direction is (8, -6),
        // the point nearest (0.5, 0.5, 0) is the midpoint (3.5, 4.5, 0), and the offset (3, 4)
        // gives 25. In the skew case the offset from the edge is (0.75, 1), which gives 1.5625.
        const Case cases[] = {
            {"parallel above a face", {-1, 0.75, 0}, {1, 0.75, 0}, 0.0625},
            {"oblique, nearest a corner inside the segment", {-0.5, 7.5, 0}, {7.5, 1.5, 0}, 25.0},
            {"skew past an edge", {1.25, 1.5, -10}, {1.25, 1.5, 10}, 1.5625},
            {"end point nearest a corner", {1.5, 1.5, 1.5}, {4, 4, 4}, 3.0},
            {"point", {0, 2, 0}, {0, 2, 0}, 2.25},
            {"through the box", {-3, 0.25, 0}, {3, -0.25, 0}, 0.0},
            {"ending on a face", {0, 3, 0}, {0, 0.5, 0}, 0.0},
            {"ending inside", {3, 3, 3}, {0, 0, 0}, 0.0},
        };
        const Geometry::Shape box = AxisBox({0, 0, 0}, {0.5, 0.5, 0.5});
        for (const Case& c : cases)
        {
            // Exact equality is intended: the inputs and answers are binary fractions, so a result
            // that is off by one rounding step fails.
            EXPECT_EQ(Geometry::SegmentBoxDistanceSquared(c.P0, c.P1, box), c.Expected) << c.Name;
            EXPECT_EQ(Geometry::SegmentBoxDistanceSquared(c.P1, c.P0, box), c.Expected) << c.Name << ", reversed";
        }
    }

    TEST(PhysicsGeometry, SegmentBoxDistanceMatchesAConvexSearchOnRotatedBoxes)
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        std::uniform_real_distribution<double> size(0.05, 2.0);
        for (int i = 0; i < 500; ++i)
        {
            // Normalised because mat3_cast yields a pure rotation only for a unit quaternion.
            const glm::dquat rotation = glm::normalize(glm::dquat(unit(random), unit(random), unit(random), unit(random)));
            const Geometry::Shape box =
                Geometry::Shape::Box(RandomPoint(random, 1.0), glm::mat3_cast(rotation), {size(random), size(random), size(random)});
            const dvec3 p0 = RandomPoint(random, 4.0);
            // Every fourth segment is short, so end points decide as often as interiors.
            const dvec3 p1 = i % 4 == 0 ? p0 + RandomPoint(random, 0.1) : RandomPoint(random, 4.0);
            // The squared distance from a convex body is convex along a straight line, which the
            // ternary search requires. The reference value relies on ClosestPoint, so a failure
            // can come from either function.
            const double expected = ConvexMinimum([&](double t) {
                const dvec3 p = p0 + (p1 - p0) * t;
                return DistanceSquared(p, Geometry::ClosestPoint(box, p));
            });
            const double actual = Geometry::SegmentBoxDistanceSquared(p0, p1, box);
            // The tolerance is absolute near zero and grows with the distance, so touching and far
            // pairs are both judged sensibly.
            EXPECT_NEAR(actual, expected, 1e-9 * (1.0 + expected)) << "case " << i;
        }
    }

    TEST(PhysicsGeometry, SegmentSegmentDistanceMatchesAConvexSearch)
    {
        std::mt19937 random(11);
        for (int i = 0; i < 500; ++i)
        {
            const dvec3 p0 = RandomPoint(random, 3.0);
            const dvec3 p1 = RandomPoint(random, 3.0);
            dvec3 q0 = RandomPoint(random, 3.0);
            dvec3 q1 = RandomPoint(random, 3.0);
            // Some nearly parallel pairs and some points, where the closed form is ill-conditioned.
            if (i % 5 == 0) q1 = q0 + (p1 - p0) * 0.75 + RandomPoint(random, 1e-7);
            // When i is a multiple of 35 both adjustments apply and this later one wins, leaving a
            // point instead of a nearly parallel segment.
            if (i % 7 == 0) q1 = q0;
            const double expected = ConvexMinimum([&](double s) {
                const dvec3 p = p0 + (p1 - p0) * s;
                return DistanceSquared(p, Geometry::ClosestPointOnSegment(p, q0, q1));
            });
            const double actual = Geometry::SegmentSegmentDistanceSquared(p0, p1, q0, q1);
            EXPECT_NEAR(actual, expected, 1e-9 * (1.0 + expected)) << "case " << i;
        }
    }

    TEST(PhysicsGeometry, BoxesSeparatedOnlyByAnEdgeAxisDoNotOverlap)
    {
        // A turned 45 degrees about X and B 45 degrees about Z bring an X edge of A and a Z edge of B
        // face to face across the Y axis, which is neither box's face normal: only the cross-product
        // axis separates them.
        const double half = 0.5;
        const glm::dmat3 aAxes = glm::mat3_cast(glm::angleAxis(glm::radians(45.0), dvec3(1, 0, 0)));
        const glm::dmat3 bAxes = glm::mat3_cast(glm::angleAxis(glm::radians(45.0), dvec3(0, 0, 1)));
        const Geometry::Shape a = Geometry::Shape::Box({0, 0, 0}, aAxes, {half, half, half});
        const double touching = std::sqrt(2.0);
        const double margin = 1.0 / 64.0;
        // Each edge reaches 0.5 x sqrt(2) towards the other, so contact is at sqrt(2). On A's face
        // normal (0, 0.707, 0.707) the centres are about 1.011 apart while the half widths sum to
        // 0.5 + 0.854, so a test of face normals alone would wrongly report an overlap here.
        EXPECT_FALSE(Geometry::Overlaps(a, Geometry::Shape::Box({0, touching + margin, 0}, bAxes, {half, half, half})));
        EXPECT_TRUE(Geometry::Overlaps(a, Geometry::Shape::Box({0, touching - margin, 0}, bAxes, {half, half, half})));
    }

    TEST(PhysicsGeometry, BoxesTouchingFaceToFaceOverlap)
    {
        const Geometry::Shape a = AxisBox({0, 0, 0}, {0.5, 0.5, 0.5});
        EXPECT_TRUE(Geometry::Overlaps(a, AxisBox({1.5, 0, 0}, {1, 1, 1})));
        EXPECT_FALSE(Geometry::Overlaps(a, AxisBox({1.5 + BEYOND, 0, 0}, {1, 1, 1})));
        EXPECT_TRUE(Geometry::Overlaps(a, AxisBox({1, 1, 1}, {0.5, 0.5, 0.5}))) << "corner to corner";
        // The boxes still touch on X and Y; a gap on one axis is enough to separate them.
        EXPECT_FALSE(Geometry::Overlaps(a, AxisBox({1, 1, 1 + BEYOND}, {0.5, 0.5, 0.5})));
    }

    TEST(PhysicsGeometry, TwoDimensionalShapesTouchOnTheirBoundaries)
    {
        auto circle = [](dvec2 center, double radius) {
            Geometry::Shape2D shape;
            shape.Kind = Geometry::ShapeKind2D::Circle;
            shape.Center = center;
            shape.Radius = radius;
            return shape;
        };
        // The two axes are perpendicular unit vectors for any angle, and at 0 degrees they are
        // exact, so the unturned cases can test exact contact.
        auto box = [](dvec2 center, dvec2 half, double degrees = 0.0) {
            Geometry::Shape2D shape;
            shape.Kind = Geometry::ShapeKind2D::Box;
            shape.Center = center;
            shape.HalfExtents = half;
            const double angle = glm::radians(degrees);
            shape.AxisX = {std::cos(angle), std::sin(angle)};
            shape.AxisY = {-std::sin(angle), std::cos(angle)};
            return shape;
        };
        struct Case
        {
            const char* Name;
            Geometry::Shape2D A;
            Geometry::Shape2D B;
            bool Expected;
        };
        const double corner45 = std::sqrt(2.0);
        const double margin = 1.0 / 64.0;
        // The circle at the corner is offset from (1, 1) by (0.375, 0.5), whose length is exactly
        // 0.625. The turned box reaches sqrt(2) along X, which is not exact, so those two rows use
        // the wider margin instead of BEYOND.
        const Case cases[] = {
            {"circles", circle({0, 0}, 0.5), circle({1, 0}, 0.5), true},
            {"circles, beyond", circle({0, 0}, 0.5), circle({1 + BEYOND, 0}, 0.5), false},
            {"circle at a box corner", circle({1.375, 1.5}, 0.625), box({0, 0}, {1, 1}), true},
            {"circle at a box corner, beyond", circle({1.375, 1.5}, 0.625 - BEYOND), box({0, 0}, {1, 1}), false},
            {"circle inside a box", circle({0.25, 0}, 0.0), box({0, 0}, {1, 1}), true},
            {"boxes", box({0, 0}, {1, 1}), box({1.5, 0}, {0.5, 0.5}), true},
            {"boxes, beyond", box({0, 0}, {1, 1}), box({1.5 + BEYOND, 0}, {0.5, 0.5}), false},
            {"turned box corner", box({0, 0}, {1, 1}, 45.0), box({corner45 + 0.5 - margin, 0}, {0.5, 0.5}), true},
            {"turned box corner, beyond", box({0, 0}, {1, 1}, 45.0), box({corner45 + 0.5 + margin, 0}, {0.5, 0.5}), false},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(Geometry::Overlaps(c.A, c.B), c.Expected) << c.Name;
            EXPECT_EQ(Geometry::Overlaps(c.B, c.A), c.Expected) << c.Name << ", swapped";
        }
    }
}
