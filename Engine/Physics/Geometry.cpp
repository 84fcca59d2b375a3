/*
 * Answers overlap, nearest-point, ray and bounding-box queries for capsules (spheres included),
 * oriented boxes and their flat counterparts; rays are 3D only. Each query branches on the shape's
 * Kind: capsules reduce to distances from their core segment compared with the radius, while boxes
 * are handled in their own frame or by looking for a separating axis. BoundsOf supplies padded
 * boxes with which Apart can rule out a pair before the exact Overlaps test. No state is kept
 * between calls, so they can come in any order. Box axes must be perpendicular unit vectors and
 * ray directions must have unit length, since nothing here normalises them.
 */
#include "Engine/Physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Geometry
{
    namespace
    {
        // Squared lengths at or below this are treated as a point: far below anything a float scene holds.
        constexpr double DEGENERATE_LENGTH_SQUARED = 1e-24;
        // Box axes this close to parallel give no usable cross-product axis; the face axes decide.
        constexpr double PARALLEL_CROSS_SQUARED = 1e-12;

        // Comparing squares avoids a root. The sign test has to come first, because squaring would
        // turn a radius of -2 into a reach of 2. A NaN distance fails the comparison and counts as
        // not within.
        bool Within(double distanceSquared, double radius) { return radius >= 0.0 && distanceSquared <= radius * radius; }

        // Dotting with each axis multiplies by the transpose of Axes, which is its inverse only
        // while the axes are perpendicular and of unit length.
        glm::dvec3 ToLocal(const Shape& box, const glm::dvec3& p)
        {
            const glm::dvec3 d = p - box.P0;
            return {glm::dot(box.Axes[0], d), glm::dot(box.Axes[1], d), glm::dot(box.Axes[2], d)};
        }

        // A direction has no position, so the centre is not subtracted. Lengths survive the
        // rotation, so a parameter t found in the box's frame is valid on the world-space ray or
        // segment too.
        glm::dvec3 ToLocalDirection(const Shape& box, const glm::dvec3& v)
        {
            return {glm::dot(box.Axes[0], v), glm::dot(box.Axes[1], v), glm::dot(box.Axes[2], v)};
        }

        glm::dvec3 ToWorld(const Shape& box, const glm::dvec3& local)
        {
            return box.P0 + box.Axes[0] * local.x + box.Axes[1] * local.y + box.Axes[2] * local.z;
        }

        // Squared distance from a point in the box's frame to the box.
        double LocalPointBoxDistanceSquared(const glm::dvec3& p, const glm::dvec3& e)
        {
            // Only the part beyond a face counts: p = (3, 0, -2) with e = (1, 1, 1) has excesses
            // 2, 0 and 1, giving 5. Inside or on the surface the sum is exactly 0.0, which RayBox
            // relies on when it compares for equality.
            double sum = 0.0;
            for (int i = 0; i < 3; ++i)
            {
                double excess = 0.0;
                if (p[i] > e[i])
                    excess = p[i] - e[i];
                else if (p[i] < -e[i])
                    excess = -e[i] - p[i];
                sum += excess * excess;
            }
            return sum;
        }

        double PointSegmentDistanceSquared(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b)
        {
            const glm::dvec3 d = p - ClosestPointOnSegment(p, a, b);
            return glm::dot(d, d);
        }

        // Separating-axis test: two boxes are apart exactly when their projections leave a gap on
        // one of 15 axes, three face normals from each box and nine edge pairs. The first gap ends
        // the test. The strict comparisons make touching count: axis-aligned boxes with half
        // extents 1 and centres 2 apart give 2 > 1 + 1, which is false.
        bool BoxBox(const Shape& a, const Shape& b)
        {
            const glm::dvec3& ea = a.HalfExtents;
            const glm::dvec3& eb = b.HalfExtents;
            double r[3][3];
            double absR[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                {
                    // r[i][j] is the component of B's axis j along A's axis i, so column j is B's
                    // axis j written in A's frame.
                    r[i][j] = glm::dot(a.Axes[i], b.Axes[j]);
                    absR[i][j] = std::abs(r[i][j]);
                }
            const glm::dvec3 t = ToLocalDirection(a, b.P0 - a.P0);

            // A's face normals: A reaches ea[i] along its own axis, and B reaches the sum of its
            // half extents weighted by how far each of its axes leans that way.
            for (int i = 0; i < 3; ++i)
                if (std::abs(t[i]) > ea[i] + (eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2])) return false;
            // B's face normals, with the roles exchanged; the centre offset is projected onto
            // column j because t is held in A's frame.
            for (int j = 0; j < 3; ++j)
            {
                const double ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
                if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
            }
            // The nine edge-edge axes A_i x B_j, in A's frame.
            for (int i = 0; i < 3; ++i)
            {
                // In A's frame the cross product of axis i with B_j has no component i, only the
                // other two. For i = 0 it is (0, -r[2][j], r[1][j]), which gives the two-term sums
                // below.
                const int i1 = (i + 1) % 3;
                const int i2 = (i + 2) % 3;
                for (int j = 0; j < 3; ++j)
                {
                    // One minus the squared cosine is the squared length of the cross product. The
                    // axis is not normalised, since both sides of the comparison scale with its
                    // length, but near zero both sides shrink to rounding noise and could report a
                    // false gap.
                    if (1.0 - r[i][j] * r[i][j] < PARALLEL_CROSS_SQUARED) continue;
                    const int j1 = (j + 1) % 3;
                    const int j2 = (j + 2) % 3;
                    const double ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
                    const double rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
                    if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
                }
            }
            return true;
        }

        // Solves t*t + 2bt + c = 0 for the nearer root, which assumes a unit direction. From (-3,
        // 0, 0) along +X at a unit sphere on the origin, b = -3, c = 8 and h = 1, so t = 2 with
        // normal (-1, 0, 0). An origin inside gives a negative root and no hit, so RayCapsule
        // deals with that case first. The outputs are written only on a hit.
        bool RaySphere(const glm::dvec3& center, double radius, const glm::dvec3& origin, const glm::dvec3& direction,
                       double& distance, glm::dvec3& normal)
        {
            const glm::dvec3 m = origin - center;
            const double b = glm::dot(m, direction);
            const double c = glm::dot(m, m) - radius * radius;
            const double h = b * b - c;
            if (h < 0.0) return false;
            const double t = -b - std::sqrt(h);
            if (t < 0.0) return false;
            distance = t;
            const glm::dvec3 outward = origin + direction * t - center;
            // With a zero radius the hit is the centre itself and has no outward direction, so the
            // normal faces back along the ray.
            normal = radius > 0.0 ? outward / radius : -direction;
            return true;
        }

        bool RayCapsule(const Shape& capsule, const glm::dvec3& origin, const glm::dvec3& direction, RayHit& hit)
        {
            if (capsule.Radius < 0.0) return false;
            // This must precede the surface tests. From the middle of a long capsule an end sphere
            // can still lie ahead, and its near side would be taken for an entry although the ray
            // is already inside.
            if (Within(PointSegmentDistanceSquared(origin, capsule.P0, capsule.P1), capsule.Radius))
            {
                hit = {0.0, -direction};
                return true;
            }
            // Starting outside, the ray enters the capsule where it first enters an end sphere or the
            // side of the cylinder between them.
            bool found = false;
            double distance = 0.0;
            glm::dvec3 normal{0.0};
            const glm::dvec3 ends[2] = {capsule.P0, capsule.P1};
            // Both ends are tried and the nearer entry is kept. For a sphere the ends coincide and
            // the strict comparison leaves the first result in place.
            for (const glm::dvec3& end : ends)
                if (RaySphere(end, capsule.Radius, origin, direction, distance, normal) && (!found || distance < hit.Distance))
                {
                    hit = {distance, normal};
                    found = true;
                }

            const glm::dvec3 axis = capsule.P1 - capsule.P0;
            const double length = std::sqrt(glm::dot(axis, axis));
            // A sphere has no side, and its zero-length axis could not be divided into a unit
            // vector.
            if (length * length > DEGENERATE_LENGTH_SQUARED)
            {
                const glm::dvec3 u = axis / length;
                const glm::dvec3 oa = origin - capsule.P0;
                // Removing the parts along the axis turns the side into a circle test in the
                // perpendicular plane. dPerp is deliberately left unnormalised, so t remains the
                // distance along the full ray.
                const glm::dvec3 oPerp = oa - u * glm::dot(oa, u);
                const glm::dvec3 dPerp = direction - u * glm::dot(direction, u);
                const double a = glm::dot(dPerp, dPerp);
                const double b = glm::dot(oPerp, dPerp);
                const double c = glm::dot(oPerp, oPerp) - capsule.Radius * capsule.Radius;
                const double h = b * b - a * c;
                // When a is almost zero the ray runs along the axis and cannot enter through the
                // side, so the end spheres alone decide.
                if (a > DEGENERATE_LENGTH_SQUARED && h >= 0.0)
                {
                    const double t = (-b - std::sqrt(h)) / a;
                    // The quadratic describes an endless cylinder; a hit counts only between the
                    // two ends, and beyond them the end spheres answer. For a capsule from (0, 0,
                    // 0) to (0, 4, 0) with radius 1, a ray from (-3, 2, 0) along +X gives t = 2
                    // and along = 2, so it is accepted.
                    const double along = glm::dot(oa, u) + t * glm::dot(direction, u);
                    if (t >= 0.0 && along >= 0.0 && along <= length && (!found || t < hit.Distance))
                    {
                        const glm::dvec3 radial = oPerp + dPerp * t;
                        const double radialLength = std::sqrt(glm::dot(radial, radial));
                        hit = {t, radialLength > 0.0 ? radial / radialLength : -direction};
                        found = true;
                    }
                }
            }
            return found;
        }

        // Slab test: each pair of opposite faces confines the ray to an interval of t, and the box
        // is hit where the three intervals overlap. The hit is written only on success.
        bool RayBox(const Shape& box, const glm::dvec3& origin, const glm::dvec3& direction, RayHit& hit)
        {
            const glm::dvec3 o = ToLocal(box, origin);
            const glm::dvec3 d = ToLocalDirection(box, direction);
            const glm::dvec3& e = box.HalfExtents;
            if (LocalPointBoxDistanceSquared(o, e) == 0.0)
            {
                hit = {0.0, -direction};
                return true;
            }
            double enter = -std::numeric_limits<double>::infinity();
            double leave = std::numeric_limits<double>::infinity();
            int enterAxis = -1;
            for (int i = 0; i < 3; ++i)
            {
                // A ray parallel to these faces never crosses them, so it must already lie between
                // them; dividing by zero is avoided as well.
                if (d[i] == 0.0)
                {
                    if (o[i] < -e[i] || o[i] > e[i]) return false;
                    continue;
                }
                double near = (-e[i] - o[i]) / d[i];
                double far = (e[i] - o[i]) / d[i];
                // A negative direction component meets the positive face first, so the two
                // crossings are put in order.
                if (near > far) std::swap(near, far);
                // The last slab entered determines the face that is hit. On an edge or corner the
                // entries tie, and the strict comparison keeps the lower axis.
                if (near > enter)
                {
                    enter = near;
                    enterAxis = i;
                }
                leave = std::min(leave, far);
            }
            // enter > leave means the ray left one slab before reaching another, and leave < 0
            // means the box lies behind. The enterAxis test also guards the indexing below.
            if (enterAxis < 0 || enter > leave || leave < 0.0) return false;
            // The origin is outside, so a ray that meets the box enters it ahead; max() only absorbs rounding.
            enter = std::max(enter, 0.0);
            glm::dvec3 localNormal{0.0};
            // The ray enters through the face that opposes its travel: moving towards +X it meets
            // the -X face, so the normal's sign is the reverse of the direction's.
            localNormal[enterAxis] = d[enterAxis] > 0.0 ? -1.0 : 1.0;
            hit = {enter, box.Axes * localNormal};
            return true;
        }

        // A centre inside the box is its own nearest point, giving a distance of about zero and an
        // overlap for any radius of at least the rounding left over. Within turns away a negative
        // radius.
        bool CircleBox2D(const Shape2D& circle, const Shape2D& box)
        {
            const glm::dvec2 d = circle.Center - ClosestPoint(box, circle.Center);
            return Within(glm::dot(d, d), circle.Radius);
        }

        // Half the width of the box's shadow on a unit axis. A square with half extents 1 turned
        // by 45 degrees casts 0.707 + 0.707 = 1.414 on X.
        double Projection2D(const Shape2D& box, const glm::dvec2& axis)
        {
            return box.HalfExtents.x * std::abs(glm::dot(box.AxisX, axis)) +
                   box.HalfExtents.y * std::abs(glm::dot(box.AxisY, axis));
        }

        // In the plane the face normals of both boxes are the only candidate separating axes, so
        // four tests settle it and no edge pairs are needed.
        bool BoxBox2D(const Shape2D& a, const Shape2D& b)
        {
            const glm::dvec2 t = b.Center - a.Center;
            const glm::dvec2 axes[4] = {a.AxisX, a.AxisY, b.AxisX, b.AxisY};
            for (const glm::dvec2& axis : axes)
                if (std::abs(glm::dot(t, axis)) > Projection2D(a, axis) + Projection2D(b, axis)) return false;
            return true;
        }

        // The box from low to high grown by a margin. The exact tests round at about 1e-16 of the
        // magnitudes involved; the margin dwarfs that.
        template <class TBounds, class TVector>
        TBounds Padded(const TVector& low, const TVector& high)
        {
            TBounds bounds;
            for (int i = 0; i < TVector::length(); ++i)
            {
                // The margin grows with the coordinates to follow their rounding error: near 1000
                // it is about 2e-6. The 1.0 keeps it at 1e-9 or more around the origin.
                const double margin = 1e-9 * (1.0 + std::abs(low[i]) + std::abs(high[i]));
                bounds.Min[i] = low[i] - margin;
                bounds.Max[i] = high[i] + margin;
                // Infinities can arrive here as well as NaN: a low of plus infinity makes the
                // margin infinite, and infinity minus infinity is NaN. A box spanning everything
                // is never Apart from another because of its own bounds, so the exact test still
                // gets to decide.
                if (std::isnan(bounds.Min[i]) || std::isnan(bounds.Max[i]))
                {
                    constexpr double infinity = std::numeric_limits<double>::infinity();
                    return {TVector(-infinity), TVector(infinity)};
                }
            }
            return bounds;
        }
    }

    // Passing the same centre twice makes P0 == P1 hold for finite centres, which is how Overlaps
    // recognises a sphere.
    Shape Shape::Sphere(const glm::dvec3& center, double radius) { return Capsule(center, center, radius); }

    Shape Shape::Capsule(const glm::dvec3& p0, const glm::dvec3& p1, double radius)
    {
        Shape shape;
        shape.Kind = ShapeKind::Capsule;
        shape.P0 = p0;
        shape.P1 = p1;
        shape.Radius = radius;
        return shape;
    }

    Shape Shape::Box(const glm::dvec3& center, const glm::dmat3& axes, const glm::dvec3& halfExtents)
    {
        Shape shape;
        shape.Kind = ShapeKind::Box;
        shape.P0 = center;
        shape.P1 = center;
        shape.Axes = axes;
        shape.HalfExtents = halfExtents;
        return shape;
    }

    glm::dvec3 ClosestPointOnSegment(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b)
    {
        const glm::dvec3 ab = b - a;
        const double lengthSquared = glm::dot(ab, ab);
        if (lengthSquared <= DEGENERATE_LENGTH_SQUARED) return a;
        // The projection is a fraction of the segment, clamped to its ends. With a = (0, 0, 0), b
        // = (4, 0, 0) and p = (1, 3, 0), t = 4 / 16 = 0.25 and the result is (1, 0, 0); at p.x = 9
        // it clamps to b.
        const double t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0, 1.0);
        return a + ab * t;
    }

    // Finds the parameters s on the first segment and t on the second that bring the two points
    // closest, then checks the end points as well. Segments short enough to count as points take
    // separate branches, because their squared length would be a divisor.
    double SegmentSegmentDistanceSquared(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& q0,
                                         const glm::dvec3& q1)
    {
        const glm::dvec3 d1 = p1 - p0;
        const glm::dvec3 d2 = q1 - q0;
        const glm::dvec3 r = p0 - q0;
        const double a = glm::dot(d1, d1);
        const double e = glm::dot(d2, d2);
        const double f = glm::dot(d2, r);
        double s = 0.0;
        double t = 0.0;
        // Both are points, so s and t stay 0 and the start points are compared.
        if (a <= DEGENERATE_LENGTH_SQUARED && e <= DEGENERATE_LENGTH_SQUARED)
        {
        }
        else if (a <= DEGENERATE_LENGTH_SQUARED)
            t = std::clamp(f / e, 0.0, 1.0);
        else
        {
            const double c = glm::dot(d1, r);
            if (e <= DEGENERATE_LENGTH_SQUARED)
                s = std::clamp(-c / a, 0.0, 1.0);
            else
            {
                const double b = glm::dot(d1, d2);
                const double denominator = a * e - b * b;
                // The denominator is a * e times the squared sine of the angle between the
                // segments. At zero they are parallel and many pairs are equally near, so s = 0
                // serves as a start and t is fitted to it.
                s = denominator > 0.0 ? std::clamp((b * f - c * e) / denominator, 0.0, 1.0) : 0.0;
                t = (b * s + f) / e;
                // Once t is clamped, the earlier s no longer belongs to it and is solved again for
                // that end. For (0,0,0)-(4,0,0) against (2,5,0)-(2,1,0), t = 20 / 16 = 1.25
                // becomes 1, s = 8 / 16 = 0.5, and the squared distance is 1.
                if (t < 0.0)
                {
                    t = 0.0;
                    s = std::clamp(-c / a, 0.0, 1.0);
                }
                else if (t > 1.0)
                {
                    t = 1.0;
                    s = std::clamp((b - c) / a, 0.0, 1.0);
                }
            }
        }
        const glm::dvec3 between = (p0 + d1 * s) - (q0 + d2 * t);
        double best = glm::dot(between, between);
        // Near-parallel segments make the interior solution ill-conditioned; there the nearest points
        // involve an end point, and these four candidates are exact.
        best = std::min(best, PointSegmentDistanceSquared(p0, q0, q1));
        best = std::min(best, PointSegmentDistanceSquared(p1, q0, q1));
        best = std::min(best, PointSegmentDistanceSquared(q0, p0, p1));
        best = std::min(best, PointSegmentDistanceSquared(q1, p0, p1));
        return best;
    }

    double SegmentBoxDistanceSquared(const glm::dvec3& p0, const glm::dvec3& p1, const Shape& box)
    {
        // The squared distance along the segment is convex and piecewise quadratic: its pieces change
        // where the segment crosses a face plane. Minimise each piece in closed form and keep the least.
        const glm::dvec3 o = ToLocal(box, p0);
        const glm::dvec3 d = ToLocalDirection(box, p1 - p0);
        const glm::dvec3& e = box.HalfExtents;
        auto at = [&](double t) { return LocalPointBoxDistanceSquared(o + d * t, e); };

        // Room for the two ends plus two face crossings on each of three axes, which is the most
        // that can be added.
        double breaks[8];
        int count = 0;
        breaks[count++] = 0.0;
        breaks[count++] = 1.0;
        for (int i = 0; i < 3; ++i)
        {
            if (d[i] == 0.0) continue;
            for (double bound : {-e[i], e[i]})
            {
                const double t = (bound - o[i]) / d[i];
                // The ends are already in the list, so only crossings strictly inside the segment
                // are added.
                if (t > 0.0 && t < 1.0) breaks[count++] = t;
            }
        }
        std::sort(breaks, breaks + count);

        double best = std::min(at(0.0), at(1.0));
        for (int k = 0; k + 1 < count; ++k)
        {
            const double lo = breaks[k];
            const double hi = breaks[k + 1];
            // Equal breaks, as when the segment passes through an edge, leave an empty piece with
            // nothing to minimise.
            if (!(hi > lo)) continue;
            // No face plane is crossed inside a piece, so its midpoint tells for the whole piece
            // which coordinates are outside and against which face.
            const double mid = (lo + hi) * 0.5;
            double numerator = 0.0;
            double denominator = 0.0;
            bool outside = false;
            for (int i = 0; i < 3; ++i)
            {
                const double x = o[i] + d[i] * mid;
                double bound = 0.0;
                if (x > e[i])
                    bound = e[i];
                else if (x < -e[i])
                    bound = -e[i];
                else
                    continue;
                outside = true;
                // Sets the derivative of the summed squares of (o + d*t - bound) to zero. For half
                // extents 1 and a segment from (0, 4, 0) to (4, 0, 0), the piece from 0.25 to 0.75
                // has x and y outside: t = 16 / 32 = 0.5, the point (2, 2, 0), squared distance 2.
                numerator -= d[i] * (o[i] - bound);
                denominator += d[i] * d[i];
            }
            // This piece runs through the box.
            if (!outside) return 0.0;
            // The clamp is needed because the formula holds only within this piece. A zero
            // denominator means the outside coordinates do not change along it, so the distance is
            // constant and lo is as good as any other t.
            const double t = denominator > 0.0 ? std::clamp(numerator / denominator, lo, hi) : lo;
            best = std::min(best, at(t));
        }
        return best;
    }

    double PointSegmentDistanceSquared(const glm::dvec3& c, const glm::dvec3& q0, const glm::dvec3& q1, bool pointFirst)
    {
        // The general routine's interior candidate is the point's nearest point on the segment, and
        // its four end candidates reduce to two; the minima are taken in its order. Exact for finite
        // inputs only.
        const glm::dvec3 nearest = ClosestPointOnSegment(c, q0, q1);
        if (pointFirst)
        {
            const glm::dvec3 between = c - nearest;
            const glm::dvec3 toStart = q0 - c;
            const glm::dvec3 toEnd = q1 - c;
            // The ends are compared directly as well, because a + (b - a) can round to something
            // other than b and leave the projected point slightly too far away.
            double best = glm::dot(between, between);
            best = std::min(best, glm::dot(toStart, toStart));
            return std::min(best, glm::dot(toEnd, toEnd));
        }
        const glm::dvec3 between = nearest - c;
        const glm::dvec3 fromStart = q0 - c;
        const glm::dvec3 fromEnd = q1 - c;
        const glm::dvec3 back = c - nearest;
        double best = glm::dot(between, between);
        best = std::min(best, glm::dot(fromStart, fromStart));
        best = std::min(best, glm::dot(fromEnd, fromEnd));
        return std::min(best, glm::dot(back, back));
    }

    bool Overlaps(const Shape& a, const Shape& b)
    {
        if (a.Kind == ShapeKind::Capsule && b.Kind == ShapeKind::Capsule)
        {
            // Each radius is checked alone, since the sum could hide an empty shape: 3 and -1
            // would still add up to a reach of 2.
            if (a.Radius < 0.0 || b.Radius < 0.0) return false;
            // Spheres (a capsule whose ends coincide) have closed forms.
            double distanceSquared = 0.0;
            if (a.P0 == a.P1)
            {
                if (b.P0 == b.P1)
                {
                    const glm::dvec3 d = a.P0 - b.P0;
                    distanceSquared = glm::dot(d, d);
                }
                else
                    distanceSquared = PointSegmentDistanceSquared(a.P0, b.P0, b.P1, true);
            }
            else if (b.P0 == b.P1)
                distanceSquared = PointSegmentDistanceSquared(b.P0, a.P0, a.P1, false);
            else
                distanceSquared = SegmentSegmentDistanceSquared(a.P0, a.P1, b.P0, b.P1);
            // Non-finite ends meet the general routine's NaN handling, which the closed forms do
            // not repeat.
            if (!std::isfinite(distanceSquared)) distanceSquared = SegmentSegmentDistanceSquared(a.P0, a.P1, b.P0, b.P1);
            return Within(distanceSquared, a.Radius + b.Radius);
        }
        // Mixed pairs put the capsule first and the box last, whichever way round they came. A
        // negative capsule radius is rejected inside Within.
        if (a.Kind == ShapeKind::Capsule) return Within(SegmentBoxDistanceSquared(a.P0, a.P1, b), a.Radius);
        if (b.Kind == ShapeKind::Capsule) return Within(SegmentBoxDistanceSquared(b.P0, b.P1, a), b.Radius);
        return BoxBox(a, b);
    }

    Bounds BoundsOf(const Shape& shape)
    {
        glm::dvec3 low;
        glm::dvec3 high;
        if (shape.Kind == ShapeKind::Box)
        {
            // Along each world axis the box reaches the sum of its half extents weighted by the
            // absolute axis components. Half extents (3, 1, 1) turned 90 degrees about Z reach (1,
            // 3, 1).
            const glm::dvec3 reach = glm::abs(shape.Axes[0]) * shape.HalfExtents.x +
                                     glm::abs(shape.Axes[1]) * shape.HalfExtents.y +
                                     glm::abs(shape.Axes[2]) * shape.HalfExtents.z;
            low = shape.P0 - reach;
            high = shape.P0 + reach;
        }
        else
        {
            const glm::dvec3 radius(shape.Radius);
            low = glm::min(shape.P0, shape.P1) - radius;
            high = glm::max(shape.P0, shape.P1) + radius;
        }
        return Padded<Bounds>(low, high);
    }

    glm::dvec3 ClosestPoint(const Shape& shape, const glm::dvec3& p)
    {
        if (shape.Kind == ShapeKind::Box)
        {
            // In the box's frame the nearest point is a clamp per coordinate. A point inside is
            // left unclamped and returns to world space unchanged apart from rounding.
            const glm::dvec3 local = glm::clamp(ToLocal(shape, p), -shape.HalfExtents, shape.HalfExtents);
            return ToWorld(shape, local);
        }
        const glm::dvec3 core = ClosestPointOnSegment(p, shape.P0, shape.P1);
        // An empty capsule has no surface to move out to, so the nearest point of its core segment
        // is returned.
        if (shape.Radius < 0.0) return core;
        const glm::dvec3 offset = p - core;
        const double distanceSquared = glm::dot(offset, offset);
        // Besides returning inner points as they are, this keeps the division below from meeting
        // zero: past it, a finite squared distance exceeds the squared radius. For a sphere of
        // radius 2 at the origin, p = (0, 3, 4) is scaled by 2 / 5 to (0, 1.2, 1.6).
        if (Within(distanceSquared, shape.Radius)) return p;
        return core + offset * (shape.Radius / std::sqrt(distanceSquared));
    }

    // On a miss hit keeps whatever the caller had in it, so only the return value tells whether it
    // is meaningful.
    bool Raycast(const Shape& shape, const glm::dvec3& origin, const glm::dvec3& direction, RayHit& hit)
    {
        return shape.Kind == ShapeKind::Box ? RayBox(shape, origin, direction, hit) : RayCapsule(shape, origin, direction, hit);
    }

    bool Overlaps(const Shape2D& a, const Shape2D& b)
    {
        if (a.Kind == ShapeKind2D::Circle && b.Kind == ShapeKind2D::Circle)
        {
            const glm::dvec2 d = a.Center - b.Center;
            // As in 3D, both radii are tested separately so that a positive one cannot make up for
            // a negative one.
            return a.Radius >= 0.0 && b.Radius >= 0.0 && Within(glm::dot(d, d), a.Radius + b.Radius);
        }
        if (a.Kind == ShapeKind2D::Circle) return CircleBox2D(a, b);
        if (b.Kind == ShapeKind2D::Circle) return CircleBox2D(b, a);
        return BoxBox2D(a, b);
    }

    Bounds2D BoundsOf(const Shape2D& shape)
    {
        // The radius is the reach of a circle in both directions; a box replaces it with the
        // projection of its half extents.
        glm::dvec2 reach(shape.Radius);
        if (shape.Kind == ShapeKind2D::Box)
            reach = glm::abs(shape.AxisX) * shape.HalfExtents.x + glm::abs(shape.AxisY) * shape.HalfExtents.y;
        return Padded<Bounds2D>(shape.Center - reach, shape.Center + reach);
    }

    // The planar form of the 3D routine, and the step on which CircleBox2D rests: a box clamps
    // along its two axes, and a circle pulls an outer point back to its rim.
    glm::dvec2 ClosestPoint(const Shape2D& shape, const glm::dvec2& p)
    {
        if (shape.Kind == ShapeKind2D::Box)
        {
            const glm::dvec2 d = p - shape.Center;
            const double x = std::clamp(glm::dot(d, shape.AxisX), -shape.HalfExtents.x, shape.HalfExtents.x);
            const double y = std::clamp(glm::dot(d, shape.AxisY), -shape.HalfExtents.y, shape.HalfExtents.y);
            return shape.Center + shape.AxisX * x + shape.AxisY * y;
        }
        if (shape.Radius < 0.0) return shape.Center;
        const glm::dvec2 offset = p - shape.Center;
        const double distanceSquared = glm::dot(offset, offset);
        if (Within(distanceSquared, shape.Radius)) return p;
        return shape.Center + offset * (shape.Radius / std::sqrt(distanceSquared));
    }
}
