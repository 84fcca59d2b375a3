/*
 * Checks the vector, quaternion and scalar functions of Math against values worked out by hand,
 * mostly from tables of cases run in a loop with a trace naming the failing row. Near compares
 * vectors within a tolerance, and SameRotation builds on it by comparing what two quaternions do
 * to the axes, so that either sign of a quaternion is accepted. Exact comparisons are kept for
 * results that must come out without rounding error. Degenerate input such as zero vectors,
 * opposite directions and zero time steps gets its own rows, because there a plain formula would
 * divide by zero or have no single answer.
 */
#include "Engine/Core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
    using namespace Engine;

    // An absolute limit for each component, suited to values around one, where neighbouring floats
    // are about 1.2e-7 apart. Larger values leave less room for rounding.
    constexpr float TOLERANCE = 1e-5f;

    ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = TOLERANCE)
    {
        for (int i = 0; i < 3; ++i)
        {
            // The comparison is negated on purpose: a NaN difference makes "<=" false and so fails
            // here, while a plain ">" test would let NaN pass.
            if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
                return ::testing::AssertionFailure()
                       << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
        }
        return ::testing::AssertionSuccess();
    }

    // Looks at all four components, so a NaN or infinity from dividing by a zero length is
    // reported before the rotation is used.
    bool IsFinite(const Quaternion& q)
    {
        return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
    }

    // Two quaternions are the same rotation when they move every axis alike.
    ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-4f)
    {
        // q and -q turn vectors alike although their components differ, so the moved axes are
        // compared and not the quaternions.
        for (const Vector3& axis : {Math::Right(), Math::Up(), Math::Forward()})
        {
            // The default tolerance of 1e-4 on a unit axis allows an error of roughly 0.006
            // degrees.
            auto result = Near(Math::Rotate(a, axis), Math::Rotate(b, axis), tolerance);
            if (!result) return result;
        }
        return ::testing::AssertionSuccess();
    }

    TEST(MathAxes, AreLeftHandedWithYUpAndZForward)
    {
        EXPECT_EQ(Math::Up(), Vector3(0, 1, 0));
        EXPECT_EQ(Math::Down(), Vector3(0, -1, 0));
        EXPECT_EQ(Math::Forward(), Vector3(0, 0, 1));
        EXPECT_EQ(Math::Back(), Vector3(0, 0, -1));
        EXPECT_EQ(Math::Right(), Vector3(1, 0, 0));
        EXPECT_EQ(Math::Left(), Vector3(-1, 0, 0));
        EXPECT_EQ(Math::Zero(), Vector3(0, 0, 0));
        EXPECT_EQ(Math::One(), Vector3(1, 1, 1));
        // Seen from above with forward ahead, right is on the right: up x forward = right.
        EXPECT_EQ(Math::Cross(Math::Up(), Math::Forward()), Math::Right());
    }

    TEST(MathEuler, AppliesRollThenPitchThenYaw)
    {
        struct Case
        {
            Vector3 Degrees;
            Vector3 Input;
            Vector3 Expected;
        };
        // Rows with one angle fix the sign of each turn, and rows with two fix their order. For
        // {90, 90, 0}, yaw first would carry forward to right, where pitch leaves it, giving right
        // instead of down. For {90, 0, 90}, pitch first would leave right alone and roll would
        // then lift it to up, not forward.
        const std::vector<Case> cases = {
            {{90, 0, 0}, Math::Forward(), Math::Down()},
            {{0, 90, 0}, Math::Forward(), Math::Right()},
            {{0, 0, 90}, Math::Right(), Math::Up()},
            {{-90, 0, 0}, Math::Forward(), Math::Up()},
            // Pitch before yaw: forward tips down first, and yaw keeps down.
            {{90, 90, 0}, Math::Forward(), Math::Down()},
            // Roll before yaw: right rolls up first, and yaw keeps up.
            {{0, 90, 90}, Math::Right(), Math::Up()},
            // Roll before pitch: right rolls up, then pitch tips up to forward.
            {{90, 0, 90}, Math::Right(), Math::Forward()},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << c.Degrees.x << ", " << c.Degrees.y << ", " << c.Degrees.z);
            EXPECT_TRUE(Near(Math::Rotate(Math::Euler(c.Degrees.x, c.Degrees.y, c.Degrees.z), c.Input), c.Expected));
            // The vector overload must read x, y and z as the same pitch, yaw and roll as the
            // three separate arguments.
            EXPECT_TRUE(Near(Math::Rotate(Math::Euler(c.Degrees), c.Input), c.Expected));
        }
    }

    TEST(MathEulerAngles, RoundTripsIntoZeroTo360)
    {
        struct Case
        {
            Vector3 Degrees;
            Vector3 Expected;
        };
        // Pitch stays strictly between -90 and 90 in these rows, so the three angles are unique up
        // to whole turns and can be compared directly. For example, -30 comes back as 330, -100 as
        // 260, and 720.5 as 0.5 after two turns are removed.
        const std::vector<Case> cases = {
            {{10, 20, 30}, {10, 20, 30}},
            {{350, 45, 5}, {350, 45, 5}},
            {{-30, 200, -100}, {330, 200, 260}},
            {{45, -135, 170}, {45, 225, 170}},
            {{0, 720.5f, 0}, {0, 0.5f, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << c.Degrees.x << ", " << c.Degrees.y << ", " << c.Degrees.z);
            Vector3 angles = Math::EulerAngles(Math::Euler(c.Degrees));
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_GE(angles[i], 0.0f);
                // The upper bound is strict: a full turn has to come back as 0, not 360.
                EXPECT_LT(angles[i], 360.0f);
                // Compares around the circle, because an expected 0 may come back as 359.9999,
                // which is close as an angle but far as a number.
                EXPECT_NEAR(Math::DeltaAngle(angles[i], c.Expected[i]), 0.0f, 1e-3f);
            }
        }
        // Exact zeros: rounding must not turn a zero into a tiny negative angle that wraps to
        // nearly 360.
        EXPECT_EQ(Math::EulerAngles(Math::Identity()), Vector3(0, 0, 0));
    }

    TEST(MathEulerAngles, AnswersAnEquivalentRotationPastAndAtStraightPitch)
    {
        // These inputs have no unique angles. {120, 10, 20} is the same rotation as {60, 190,
        // 200}. At a pitch of 90 yaw and roll turn about one line and just their difference
        // counts, so {90, 30, 20} equals {90, 10, 0}; at -90 it is their sum.
        const std::vector<Vector3> cases = {{120, 10, 20}, {90, 30, 20}, {-90, 40, 10}, {180, 0, 0}};
        for (const Vector3& degrees : cases)
        {
            SCOPED_TRACE(::testing::Message() << degrees.x << ", " << degrees.y << ", " << degrees.z);
            Quaternion q = Math::Euler(degrees);
            Vector3 angles = Math::EulerAngles(q);
            EXPECT_TRUE(std::isfinite(angles.x) && std::isfinite(angles.y) && std::isfinite(angles.z));
            // Pitch comes back within [-90, 90], wrapped.
            EXPECT_TRUE(angles.x <= 90.001f || angles.x >= 269.999f) << angles.x;
            // Rebuilding the rotation is the fair check here, since the angles themselves may
            // differ from the input.
            EXPECT_TRUE(SameRotation(Math::Euler(angles), q));
        }
    }

    TEST(MathRotation, IdentityInverseAndRotateCompose)
    {
        Quaternion q = Math::Euler(30, 60, 10);
        // Three different components, so a swapped or mirrored axis changes the result.
        Vector3 v(1, 2, 3);
        EXPECT_TRUE(Near(Math::Rotate(Math::Identity(), v), v));
        EXPECT_TRUE(Near(Math::Rotate(Math::Inverse(q), Math::Rotate(q, v)), v));
        EXPECT_TRUE(SameRotation(q * Math::Inverse(q), Math::Identity()));
    }

    TEST(MathLookRotation, PointsForwardAndKeepsUpAsCloseAsItCan)
    {
        struct Case
        {
            std::string Name;
            Vector3 Forward;
            Vector3 Up;
            Vector3 ExpectedUp;
        };
        // Up is a hint that gives way to forward. In "slanted up", taking the forward part out of
        // {0, 1, 1} leaves {0, 1, 0}. In "forward rolled", forward stays put and the whole turn is
        // a roll. The lengths 5 and 3 in "unnormalised" must have no effect.
        const std::vector<Case> cases = {
            {"right", Math::Right(), Math::Up(), Math::Up()},
            {"back", Math::Back(), Math::Up(), Math::Up()},
            {"forward rolled", Math::Forward(), Math::Right(), Math::Right()},
            {"slanted up", Math::Forward(), {0, 1, 1}, Math::Up()},
            {"unnormalised", {0, 0, 5}, {0, 3, 0}, Math::Up()},
            {"diagonal", {1, 0, 1}, Math::Up(), Math::Up()},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Quaternion q = Math::LookRotation(c.Forward, c.Up);
            // The forward direction is met fully, so it is compared with the normalised input; up
            // gets its own expected value because it may have to move.
            EXPECT_TRUE(Near(Math::Rotate(q, Math::Forward()), Math::Normalize(c.Forward)));
            EXPECT_TRUE(Near(Math::Rotate(q, Math::Up()), c.ExpectedUp));
        }
    }

    TEST(MathLookRotation, FallsBackToTheShortestArcWhenForwardIsAlongUp)
    {
        struct Case
        {
            std::string Name;
            Vector3 Forward;
            Vector3 Up;
        };
        // In these rows the cross product of up and forward is zero, so there is no sideways axis
        // to build a frame from, and normalising it would divide by zero.
        const std::vector<Case> cases = {
            {"down", Math::Down(), Math::Up()},
            {"up", Math::Up(), Math::Up()},
            {"zero up", Math::Right(), Math::Zero()},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Quaternion q = Math::LookRotation(c.Forward, c.Up);
            // Stops the test on NaN, since the rotation checks below would mean nothing.
            ASSERT_TRUE(IsFinite(q));
            EXPECT_TRUE(Near(Math::Rotate(q, Math::Forward()), c.Forward));
            EXPECT_TRUE(SameRotation(q, Math::FromToRotation(Math::Forward(), c.Forward)));
        }
        // Looking straight down tips forward down, the way a pitch of 90 does.
        EXPECT_TRUE(SameRotation(Math::LookRotation(Math::Down()), Math::Euler(90, 0, 0)));
        // A zero forward gives no direction to turn towards, so the answer is no rotation at all.
        EXPECT_TRUE(SameRotation(Math::LookRotation(Math::Zero()), Math::Identity()));
    }

    TEST(MathFromToRotation, TakesTheShortestArcAndTurnsAboutUpWhenOpposite)
    {
        struct Case
        {
            std::string Name;
            Vector3 From;
            Vector3 To;
            Vector3 Probe;
            Vector3 ProbeExpected;
        };
        // Carrying From onto To leaves a spin about To open, so each row has a probe that fixes
        // it. The probe lies on the expected turning axis and must stay still: up for forward to
        // right, for instance. Opposite vectors have endless half turns between them; the rows
        // expect one about up, or about right when the vectors lie along up themselves. A zero
        // From leaves forward in place.
        const std::vector<Case> cases = {
            {"quarter", Math::Forward(), Math::Right(), Math::Up(), Math::Up()},
            {"same", Math::Forward(), {0, 0, 3}, Math::Right(), Math::Right()},
            {"opposite about up", Math::Forward(), Math::Back(), Math::Up(), Math::Up()},
            {"opposite along up", Math::Up(), Math::Down(), Math::Right(), Math::Right()},
            {"zero from", Math::Zero(), Math::Right(), Math::Forward(), Math::Forward()},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Quaternion q = Math::FromToRotation(c.From, c.To);
            ASSERT_TRUE(IsFinite(q));
            // A zero From normalises to zero and no rotation can move zero onto To, so that row is
            // judged by its probe alone.
            if (c.From != Math::Zero())
            {
                EXPECT_TRUE(Near(Math::Rotate(q, Math::Normalize(c.From)), Math::Normalize(c.To)));
            }
            EXPECT_TRUE(Near(Math::Rotate(q, c.Probe), c.ProbeExpected));
        }
    }

    TEST(MathAngleAxis, NormalisesTheAxisAndAnswersIdentityForNoAxis)
    {
        EXPECT_TRUE(Near(Math::Rotate(Math::AngleAxis(90, {0, 5, 0}), Math::Forward()), Math::Right()));
        EXPECT_TRUE(SameRotation(Math::AngleAxis(90, {0, 5, 0}), Math::Euler(0, 90, 0)));
        // Axes this short count as having no direction. The length 1e-5 sits right at the limit,
        // where Normalize also answers zero.
        for (const Vector3& axis : {Math::Zero(), Vector3(0, 1e-6f, 0), Vector3(1e-5f, 0, 0)})
        {
            Quaternion q = Math::AngleAxis(90, axis);
            EXPECT_EQ(q, Math::Identity()) << axis.x << ", " << axis.y;
        }
    }

    TEST(MathInterpolation, NlerpAndSlerpClampTAndTakeTheShorterWay)
    {
        Quaternion a = Math::Identity();
        Quaternion b = Math::Euler(0, 90, 0);
        // Negating all four components keeps the rotation but turns the dot product with a
        // negative. Blending without a sign flip would go the long way round and be at a yaw of
        // -135 halfway, not 45.
        Quaternion bFlipped(-b.w, -b.x, -b.y, -b.z);
        // The list deduces one pointer type, so both functions need the same signature and neither
        // may be overloaded.
        for (auto interpolate : {&Math::Nlerp, &Math::Slerp})
        {
            // Halfway is a point where both methods agree by symmetry, so they can share one
            // expected value.
            EXPECT_TRUE(SameRotation(interpolate(a, b, 0.5f), Math::Euler(0, 45, 0)));
            EXPECT_TRUE(SameRotation(interpolate(a, bFlipped, 0.5f), Math::Euler(0, 45, 0)));
            EXPECT_TRUE(SameRotation(interpolate(a, b, -1.0f), a));
            EXPECT_TRUE(SameRotation(interpolate(a, b, 2.0f), b));
            // Equal ends have no angle between them, where dividing by its sine would give NaN.
            EXPECT_TRUE(SameRotation(interpolate(b, b, 0.3f), b));
            // A straight blend of two unit quaternions is shorter than one, so the result has to
            // be normalised again.
            EXPECT_NEAR(glm::length(interpolate(a, Math::Euler(10, 170, 30), 0.37f)), 1.0f, 1e-6f);
        }
        // Slerp turns at a constant rate, so a quarter of the way is a quarter of the angle.
        EXPECT_TRUE(SameRotation(Math::Slerp(a, b, 0.25f), Math::Euler(0, 22.5f, 0)));
        // A quarter of 170 degrees is 42.5. Nlerp is left out because its rate varies: a quarter
        // of the way to 90 degrees it has turned about 21.6, not 22.5.
        EXPECT_NEAR(Math::Angle(a, Math::Slerp(a, Math::Euler(0, 170, 0), 0.25f)), 42.5f, 1e-3f);
    }

    TEST(MathAngle, MeasuresDegreesBetweenVectorsInFloat)
    {
        struct Case
        {
            Vector3 From;
            Vector3 To;
            float Expected;
        };
        // Length must not affect the angle, so 3 against 7 still gives 90. A vector too short to
        // have a usable direction gives 0 instead of NaN, and the limit applies to the product of
        // the two squared lengths, not to each vector.
        const std::vector<Case> cases = {
            {Math::Forward(), Math::Right(), 90.0f},
            {{3, 0, 0}, {0, 0, 7}, 90.0f},
            {Math::Forward(), {0, 0, 2}, 0.0f},
            {Math::Forward(), Math::Back(), 180.0f},
            {Math::Zero(), Math::Right(), 0.0f},
            // Squared lengths 1e-8 each: their product 1e-16 is below the threshold.
            {{1e-4f, 0, 0}, {0, 1e-4f, 0}, 0.0f},
            // Squared lengths 1e-6 each: product 1e-12, still measured.
            {{1e-3f, 0, 0}, {0, 1e-3f, 0}, 90.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << c.From.x << "," << c.From.y << "," << c.From.z << " to " << c.To.x
                                              << "," << c.To.y << "," << c.To.z);
            // Compared exactly: 0, 90 and 180 must survive the conversion to degrees without
            // rounding error.
            EXPECT_EQ(Math::Angle(c.From, c.To), c.Expected);
        }
        EXPECT_NEAR(Math::Angle(Math::Forward(), {1, 0, 1}), 45.0f, 1e-4f);
    }

    TEST(MathSignedAngle, IsPositiveWhereAngleAxisTurnsFromTowardsTo)
    {
        // Forward x right is up on these axes, so the sign is positive when seen along up.
        // Swapping the two vectors or flipping the axis reverses it.
        EXPECT_EQ(Math::SignedAngle(Math::Forward(), Math::Right(), Math::Up()), 90.0f);
        EXPECT_EQ(Math::SignedAngle(Math::Right(), Math::Forward(), Math::Up()), -90.0f);
        EXPECT_EQ(Math::SignedAngle(Math::Forward(), Math::Right(), Math::Down()), -90.0f);
        // Covers a turn to the right (45), to the left (-45) and one past a quarter turn to the
        // back left (about -153.4).
        for (const Vector3& to : {Vector3(1, 0, 1), Vector3(-1, 0, 1), Vector3(-1, 0, -2)})
        {
            float angle = Math::SignedAngle(Math::Forward(), to, Math::Up());
            // Turning forward by the measured angle has to land on the target, which ties the sign
            // of SignedAngle to that of AngleAxis.
            EXPECT_TRUE(Near(Math::Rotate(Math::AngleAxis(angle, Math::Up()), Math::Forward()), Math::Normalize(to), 1e-4f));
        }
    }

    TEST(MathAngle, MeasuresDegreesBetweenRotations)
    {
        Quaternion q = Math::Euler(20, 30, 40);
        EXPECT_EQ(Math::Angle(q, q), 0.0f);
        // The negated quaternion is the same rotation, so the sign of the dot product must be
        // ignored.
        EXPECT_EQ(Math::Angle(q, Quaternion(-q.w, -q.x, -q.y, -q.z)), 0.0f);
        EXPECT_NEAR(Math::Angle(Math::Euler(0, 30, 0), Math::Euler(0, 90, 0)), 60.0f, 1e-4f);
        EXPECT_NEAR(Math::Angle(Math::Identity(), Math::Euler(0, 180, 0)), 180.0f, 1e-4f);
        // The angle is taken the short way: a yaw of 270 is 90 degrees from identity.
        EXPECT_NEAR(Math::Angle(Math::Identity(), Math::Euler(0, 270, 0)), 90.0f, 1e-4f);
        // Small angles keep their precision.
        EXPECT_NEAR(Math::Angle(Math::Identity(), Math::Euler(0, 0.01f, 0)), 0.01f, 1e-5f);
    }

    TEST(MathNormalize, AnswersZeroAtOrBelowTheThreshold)
    {
        struct Case
        {
            Vector3 Input;
            Vector3 Expected;
        };
        // The limit of 1e-5 is inclusive: that length gives zero, while 2e-5 is already scaled up
        // to a full unit vector.
        const std::vector<Case> cases = {
            {{3, 4, 0}, {0.6f, 0.8f, 0}},
            {{0, 0, 2e-5f}, {0, 0, 1}},
            {{1e-5f, 0, 0}, {0, 0, 0}},
            {{0, 0, 0}, {0, 0, 0}},
        };
        for (const Case& c : cases)
        {
            EXPECT_TRUE(Near(Math::Normalize(c.Input), c.Expected));
            // Reuses the table for the 2D overload by folding z into y. This keeps the length
            // because no row has both y and z set.
            Vector2 flat = Math::Normalize(Vector2(c.Input.x, c.Input.y + c.Input.z));
            EXPECT_TRUE(Near(Vector3(flat, 0), Vector3(c.Expected.x, c.Expected.y + c.Expected.z, 0)));
        }
    }

    TEST(MathEquals, UsesTheSquaredDistanceThreshold)
    {
        EXPECT_TRUE(Math::Equals(Vector3(1, 2, 3), Vector3(1, 2, 3)));
        // The squared distance is what counts: 9e-6 squared is 8.1e-11 and passes, 1.1e-5 squared
        // is 1.21e-10 and does not.
        EXPECT_TRUE(Math::Equals(Vector3(0, 0, 0), Vector3(9e-6f, 0, 0)));
        EXPECT_FALSE(Math::Equals(Vector3(0, 0, 0), Vector3(1.1e-5f, 0, 0)));
        // Each component would pass alone, but the squares add up to 1.28e-10, so the test is not
        // done per component.
        EXPECT_FALSE(Math::Equals(Vector3(0, 0, 0), Vector3(8e-6f, 8e-6f, 0)));
        EXPECT_TRUE(Math::Equals(Vector2(0, 0), Vector2(0, 9e-6f)));
        EXPECT_FALSE(Math::Equals(Vector2(0, 0), Vector2(0, 1.1e-5f)));
    }

    TEST(MathVectors, MeasureProjectAndMove)
    {
        // The squares 4, 9 and 36 add up to 49, so the root is a whole number and can be compared
        // exactly.
        EXPECT_EQ(Math::Magnitude(Vector3(2, 3, 6)), 7.0f);
        EXPECT_EQ(Math::SqrMagnitude(Vector3(2, 3, 6)), 49.0f);
        EXPECT_EQ(Math::Distance(Vector3(1, 1, 1), Vector3(3, 4, 7)), 7.0f);
        EXPECT_EQ(Math::Magnitude(Vector2(3, 4)), 5.0f);
        EXPECT_EQ(Math::Distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);
        EXPECT_EQ(Math::Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);

        struct Case
        {
            std::string Name;
            Vector3 Actual;
            Vector3 Expected;
        };
        // Projecting {3, 4, 5} on {0, 2, 0} gives a dot product of 8 over a squared length of 4,
        // so twice the axis, {0, 4, 0}; the plane version keeps the rest. A zero axis takes
        // nothing away. MoveTowards stops at the target instead of passing it, and a negative step
        // moves away from it. ClampMagnitude scales the whole vector, so {0, 6, 8} of length 10 is
        // halved to fit 5, and a negative limit acts as zero.
        const std::vector<Case> cases = {
            {"project", Math::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}},
            {"project on zero", Math::Project({3, 4, 5}, Math::Zero()), Math::Zero()},
            {"project on plane", Math::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}},
            {"plane of zero normal", Math::ProjectOnPlane({3, 4, 5}, Math::Zero()), {3, 4, 5}},
            {"move part way", Math::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3}},
            {"move arrives", Math::MoveTowards({0, 0, 0}, {0, 0, 2}, 3), {0, 0, 2}},
            {"move backwards", Math::MoveTowards({0, 0, 0}, {0, 0, 10}, -1), {0, 0, -1}},
            {"move onto itself", Math::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), {1, 1, 1}},
            {"clamp long", Math::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}},
            {"clamp short", Math::ClampMagnitude({0, 3, 4}, 10), {0, 3, 4}},
            {"clamp to nothing", Math::ClampMagnitude({0, 3, 4}, 0), Math::Zero()},
            {"clamp negative", Math::ClampMagnitude({0, 3, 4}, -2), Math::Zero()},
            {"lerp", Math::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f), {5, 10, 15}},
            {"lerp clamped", Math::Lerp({0, 0, 0}, {10, 20, 30}, 1.5f), {10, 20, 30}},
            {"lerp clamped below", Math::Lerp({0, 0, 0}, {10, 20, 30}, -1), {0, 0, 0}},
            {"lerp unclamped", Math::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f), {15, 30, 45}},
            {"2D clamp", Vector3(Math::ClampMagnitude(Vector2(6, 8), 5), 0), {3, 4, 0}},
            {"2D lerp clamped", Vector3(Math::Lerp(Vector2(0, 0), Vector2(2, 4), 3), 0), {2, 4, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            EXPECT_TRUE(Near(c.Actual, c.Expected));
        }
    }

    TEST(MathSmoothDamp, FollowsTheClosedFormForOneStep)
    {
        // omega = 2, x = 1: the decay is 1 / (1 + 1 + 0.48 + 0.235).
        float velocity = 0.0f;
        // The starting offset is -10 and the velocity 0. The step term is (0 + 2 * -10) * 0.5 =
        // -10, so the position is 10 + (-10 - 10) / 2.715, about 2.63, and the new velocity is 2 *
        // 10 / 2.715, about 7.37. The infinite speed limit keeps clamping out of the sum.
        float position = Math::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, std::numeric_limits<float>::infinity(), 0.5f);
        EXPECT_NEAR(position, 10.0f - 20.0f / 2.715f, 1e-5f);
        EXPECT_NEAR(velocity, 20.0f / 2.715f, 1e-5f);

        Vector3 velocity3(0, 0, 0);
        Vector3 position3 = Math::SmoothDamp(Vector3(0, 0, 0), Vector3(0, 0, 10), velocity3, 1.0f,
                                             std::numeric_limits<float>::infinity(), 0.5f);
        // Motion along a single axis must match the scalar version in both position and velocity.
        EXPECT_TRUE(Near(position3, Vector3(0, 0, position)));
        EXPECT_TRUE(Near(velocity3, Vector3(0, 0, velocity)));
    }

    TEST(MathSmoothDamp, ApproachesWithoutOvershootAndWithinTheSpeedLimit)
    {
        struct Case
        {
            float Start;
            float Target;
            float SmoothTime;
            float MaxSpeed;
        };
        // The rows cover a rising and a falling approach, a target too far to reach at the given
        // speed, and a smooth time of zero, which must not end in a division by zero.
        const std::vector<Case> cases = {
            {0, 10, 0.3f, std::numeric_limits<float>::infinity()},
            {10, -5, 0.1f, std::numeric_limits<float>::infinity()},
            {0, 1000, 0.5f, 2.0f},
            {0, 1, 0.0f, 100.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << c.Start << " to " << c.Target);
            float position = c.Start;
            float velocity = 0.0f;
            Vector3 position3(0, 0, c.Start);
            Vector3 velocity3(0, 0, 0);
            // Either 1 or -1; multiplying by it lets the same comparisons serve rising and falling
            // motion.
            float direction = Math::Sign(c.Target - c.Start);
            // 640 frames of 1/64 second make ten seconds, and 1/64 is exact in binary.
            for (int frame = 0; frame < 64 * 10; ++frame)
            {
                float previous = position;
                position = Math::SmoothDamp(position, c.Target, velocity, c.SmoothTime, c.MaxSpeed, 1.0f / 64.0f);
                position3 = Math::SmoothDamp(position3, Vector3(0, 0, c.Target), velocity3, c.SmoothTime, c.MaxSpeed,
                                             1.0f / 64.0f);
                ASSERT_TRUE(std::isfinite(position) && std::isfinite(velocity));
                // Together with the next check this means no step backwards and no step past the
                // target.
                EXPECT_GE((position - previous) * direction, 0.0f);
                EXPECT_LE((position - c.Target) * direction, 0.0f);
                EXPECT_LE((position3.z - c.Target) * direction, 0.0f);
                // The small factor leaves room for rounding; with an infinite limit the check
                // holds for any finite velocity.
                EXPECT_LE(std::fabs(velocity), c.MaxSpeed * 1.0001f);
            }
            // These rows have time to arrive. The remaining one would need 500 seconds for 1000
            // units at 2 a second.
            if (std::isinf(c.MaxSpeed) || c.MaxSpeed >= 100.0f)
            {
                EXPECT_NEAR(position, c.Target, 1e-3f);
                EXPECT_NEAR(position3.z, c.Target, 1e-3f);
            }
            else
            {
                // Limited to 2 units a second for ten seconds.
                EXPECT_LE(position, 20.0f);
                // Gaining speed from rest may cost less than one unit of the 20 possible.
                EXPECT_GT(position, 19.0f);
            }
        }
    }

    TEST(MathSmoothDamp, ZeroDeltaTimeChangesNothingAndGivesNoNaN)
    {
        for (float start : {0.0f, 10.0f, 3.0f})
        {
            // The velocity starts at a value other than zero, so a reset would show. Working it
            // out as distance over time would be 0 / 0 here.
            float velocity = 1.5f;
            EXPECT_EQ(Math::SmoothDamp(start, 10.0f, velocity, 0.3f, 5.0f, 0.0f), start);
            EXPECT_EQ(velocity, 1.5f);

            Vector3 velocity3(0, 0, 1.5f);
            EXPECT_EQ(Math::SmoothDamp(Vector3(0, 0, start), Vector3(0, 0, 10), velocity3, 0.3f, 5.0f, 0.0f),
                      Vector3(0, 0, start));
            EXPECT_EQ(velocity3, Vector3(0, 0, 1.5f));
        }
        // At the target with time passing, the velocity settles to zero.
        float velocity = 0.0f;
        // Exact equality: resting at the target must not cause drift.
        EXPECT_EQ(Math::SmoothDamp(10.0f, 10.0f, velocity, 0.3f, 5.0f, 1.0f / 64.0f), 10.0f);
        EXPECT_EQ(velocity, 0.0f);
    }

    // Repeat wraps upwards, so -0.5 with length 2 becomes 1.5. Adding 360 to -1e-8 rounds to 360
    // in float, so the result can equal the length, and callers that need a value below it must
    // handle that. PingPong runs up and back over twice the length: 3 with length 2 is one step
    // into the way back, giving 1.
    TEST(MathScalars, WrapClampAndInterpolate)
    {
        struct Case
        {
            std::string Name;
            float Actual;
            float Expected;
        };
        // Clamp accepts its bounds in either order. InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75,
        // and an empty range answers 0 instead of dividing by zero. DeltaAngle takes the short way
        // round and resolves a half turn to +180 from both sides, so -180 is not returned; 725
        // loses two turns and leaves 5. Sign treats both zeros as positive.
        const std::vector<Case> cases = {
            {"repeat", Math::Repeat(5.5f, 2), 1.5f},
            {"repeat negative", Math::Repeat(-0.5f, 2), 1.5f},
            {"repeat whole", Math::Repeat(4, 2), 0},
            {"repeat zero length", Math::Repeat(3, 0), 0},
            {"repeat tiny negative", Math::Repeat(-1e-8f, 360), 360},
            {"ping pong rising", Math::PingPong(1, 2), 1},
            {"ping pong falling", Math::PingPong(3, 2), 1},
            {"ping pong round", Math::PingPong(5.5f, 2), 1.5f},
            {"ping pong zero length", Math::PingPong(5, 0), 0},
            {"clamp above", Math::Clamp(5, 0, 1), 1},
            {"clamp below", Math::Clamp(-1, 0, 1), 0},
            {"clamp inside", Math::Clamp(0.25f, 0, 1), 0.25f},
            {"clamp reversed above", Math::Clamp(5, 1, 0), 1},
            {"clamp reversed below", Math::Clamp(-1, 1, 0), 0},
            {"clamp reversed inside", Math::Clamp(0.5f, 1, 0), 0.5f},
            {"clamp01", Math::Clamp01(1.5f), 1},
            {"lerp", Math::Lerp(2, 4, 0.5f), 3},
            {"lerp clamped", Math::Lerp(2, 4, 2), 4},
            {"lerp unclamped", Math::LerpUnclamped(2, 4, 2), 6},
            {"inverse lerp", Math::InverseLerp(0, 10, 5), 0.5f},
            {"inverse lerp reversed", Math::InverseLerp(10, 0, 2.5f), 0.75f},
            {"inverse lerp clamped", Math::InverseLerp(0, 10, 20), 1},
            {"inverse lerp empty", Math::InverseLerp(3, 3, 5), 0},
            {"delta angle down", Math::DeltaAngle(10, 350), -20},
            {"delta angle up", Math::DeltaAngle(350, 10), 20},
            {"delta angle half", Math::DeltaAngle(0, 180), 180},
            {"delta angle minus half", Math::DeltaAngle(0, -180), 180},
            {"delta angle turns", Math::DeltaAngle(0, 725), 5},
            {"move towards", Math::MoveTowards(0, 10, 3), 3},
            {"move towards arrives", Math::MoveTowards(0, 2, 3), 2},
            {"move towards down", Math::MoveTowards(0, -10, 3), -3},
            {"sign zero", Math::Sign(0.0f), 1},
            {"sign negative zero", Math::Sign(-0.0f), 1},
            {"sign negative", Math::Sign(-2), -1},
            {"sign positive", Math::Sign(3), 1},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // EXPECT_FLOAT_EQ allows four float steps, so the tolerance grows with the size of the
            // value.
            EXPECT_FLOAT_EQ(c.Actual, c.Expected);
        }
        EXPECT_FLOAT_EQ(Math::DEG2RAD * 180.0f, Math::PI);
        EXPECT_FLOAT_EQ(Math::RAD2DEG * Math::PI, 180.0f);
    }

    TEST(MathScalars, ApproximatelyIsRelativeAndNearlyExactAtZero)
    {
        struct Case
        {
            float A;
            float B;
            bool Expected;
        };
        // The allowed gap grows with the values: at 1e6 a difference of 0.5 is 5e-7 of the value
        // and passes, while 2 is 2e-6 and fails. Against zero a relative gap allows nothing, so a
        // tiny absolute one lets the smallest denormal through but not 1e-30.
        const std::vector<Case> cases = {
            {1.0f, 1.0f + 1e-7f, true},
            {1.0f, 1.00001f, false},
            {1e6f, 1e6f + 0.5f, true},
            {1e6f, 1e6f + 2.0f, false},
            {0.0f, 0.0f, true},
            {0.0f, 1e-30f, false},
            {0.0f, std::numeric_limits<float>::denorm_min(), true},
        };
        for (const Case& c : cases)
            EXPECT_EQ(Math::Approximately(c.A, c.B), c.Expected) << c.A << " vs " << c.B;
    }

    TEST(MathTransform, MapsBetweenLocalAndWorld)
    {
        Vector3 position(1, 2, 3);
        Quaternion rotation = Math::Euler(0, 90, 0);
        Vector3 scale(2, 2, 2);

        // Scale comes first, then rotation, then position: forward grows to {0, 0, 2}, the yaw
        // swings it to {2, 0, 0}, and adding {1, 2, 3} gives {3, 2, 3}.
        EXPECT_TRUE(Near(Math::TransformPoint(position, rotation, scale, Math::Forward()), {3, 2, 3}));
        Vector3 local(0.5f, -1, 4);
        Vector3 world = Math::TransformPoint(position, rotation, scale, local);
        // The inverse undoes these steps in reverse order, so the local point comes back.
        EXPECT_TRUE(Near(Math::InverseTransformPoint(position, rotation, scale, world), local));

        // Directions take the rotation alone, so they keep their length and ignore position and
        // scale.
        EXPECT_TRUE(Near(Math::TransformDirection(rotation, Math::Forward()), Math::Right()));
        EXPECT_TRUE(Near(Math::InverseTransformDirection(rotation, Math::Right()), Math::Forward()));
    }

    TEST(MathTransform, InverseOfAFlattenedAxisAnswersZeroThere)
    {
        // Dividing by the scale gives 4 / 2 and 8 / 4, but 5 / 0 would be infinite. The flattened
        // axis answers 0, so the original y can't be recovered.
        Vector3 local = Math::InverseTransformPoint(Math::Zero(), Math::Identity(), Vector3(2, 0, 4), Vector3(4, 5, 8));
        EXPECT_EQ(local, Vector3(2, 0, 2));
    }

    TEST(MathColor, DefaultsToTransparentBlackAndComparesExactly)
    {
        // The extra brackets keep the macro from splitting its arguments at the commas inside the
        // braces.
        EXPECT_EQ(Color(), (Color{0, 0, 0, 0}));
        EXPECT_EQ((Color{1, 0.5f, 0, 1}), (Color{1, 0.5f, 0, 1}));
        // No tolerance applies: a change of 0.001 in the last component is enough to make colours
        // differ.
        EXPECT_NE((Color{1, 0.5f, 0, 1}), (Color{1, 0.5f, 0, 0.999f}));
    }
}
