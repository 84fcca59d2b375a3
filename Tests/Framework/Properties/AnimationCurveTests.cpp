/*
 * Checks that AnimationCurve evaluates its sorted keys as cubic Hermite segments and survives
 * JSON. The expected numbers come from closed forms, a cubic polynomial and a straight line, so
 * they don't depend on the curve's own arithmetic. The remaining cases pin down the edges: times
 * outside the keys, one key, no key, NaN and keys stored out of order.
 */
#include "Framework/Properties/AnimationCurve.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    using Veltrane::Runtime::Common::AnimationCurve;
    using Veltrane::Runtime::Common::Keyframe;

    // The default response curve of a utility score: r(t) = 1 - 2.5t + 2.3t^2 - 0.7t^3 over [0, 1].
    AnimationCurve Response()
    {
        // A key lists time, value, in tangent, out tangent, in weight and out weight. The
        // polynomial's slope is -2.5 at t = 0 and -2.5 + 4.6 - 2.1 = 0 at t = 1, which gives the
        // tangents. The non-zero weights must not bend the curve.
        return AnimationCurve({{0.0f, 1.0f, 0.0f, -2.5f, 0.0f, 0.1f}, {1.0f, 0.1f, -0.0f, 0.0f, 0.5f, 0.0f}});
    }

    TEST(AnimationCurve, EvaluatesEachSegmentAsACubicHermiteAndHoldsTheEndValuesOutside)
    {
        struct Case
        {
            float Time;
            float Expected;
        };
        const AnimationCurve curve = Response();
        // At t = 0.5 the polynomial gives 1 - 1.25 + 0.575 - 0.0875 = 0.2375.
        const std::vector<Case> cases = {
            {0.0f, 1.0f}, {0.25f, 0.5078125f}, {0.5f, 0.2375f}, {0.75f, 0.1234375f}, {1.0f, 0.1f},
            {-3.0f, 1.0f}, {2.0f, 0.1f},
        };
        for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.Time), c.Expected, 1e-6f) << c.Time;
    }

    TEST(AnimationCurve, TangentsAreScaledByTheSegmentWidth)
    {
        // Over [0, 2] with slope 1 at both ends the curve is the straight line v = t.
        const AnimationCurve line({{0.0f, 0.0f, 1.0f, 1.0f, 0, 0}, {2.0f, 2.0f, 1.0f, 1.0f, 0, 0}});
        EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.5f);
        EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 1.5f);

        // Three keys: each segment uses its own keys; the middle key is hit exactly.
        const AnimationCurve peak({{0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}});
        EXPECT_FLOAT_EQ(peak.Evaluate(1.0f), 1.0f);
        EXPECT_FLOAT_EQ(peak.Evaluate(0.5f), 0.5f);
        // Time 2 is halfway through the segment from 1 to 3, and flat tangents make the midpoint
        // the mean of 1 and 0.
        EXPECT_FLOAT_EQ(peak.Evaluate(2.0f), 0.5f);
    }

    TEST(AnimationCurve, OneKeyGivesItsValueAndNoKeyGivesZero)
    {
        EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
        const AnimationCurve flat({{5.0f, 0.7f, 3.0f, 3.0f, 0, 0}});
        // A lone key answers even for NaN, whereas two keys let NaN through to the result.
        for (float t : {-1.0f, 5.0f, 9.0f, std::numeric_limits<float>::quiet_NaN()}) EXPECT_EQ(flat.Evaluate(t), 0.7f);
        EXPECT_TRUE(std::isnan(Response().Evaluate(std::numeric_limits<float>::quiet_NaN())));
    }

    TEST(AnimationCurve, LoadsItsKeysAndPutsThemInTimeOrder)
    {
        AnimationCurve curve;
        Engine::FromJson(Engine::ParseJson(R"({"m_Keys": [
            {"m_Time": 1, "m_Value": 0.1, "m_InTangent": 0, "m_OutTangent": 0, "m_InWeight": 0.5, "m_OutWeight": 0},
            {"m_Time": 0, "m_Value": 1, "m_InTangent": 0, "m_OutTangent": -2.5, "m_InWeight": 0, "m_OutWeight": 0.1}]})"),
                         curve);
        ASSERT_EQ(curve.Keys().size(), 2u);
        EXPECT_EQ(curve.Keys()[0].m_Time, 0.0f);
        // The weight 0.5 belongs to the key listed first, so sorting must move whole keys and not
        // just their times.
        EXPECT_EQ(curve.Keys()[1].m_InWeight, 0.5f);
        EXPECT_NEAR(curve.Evaluate(0.5f), 0.2375f, 1e-6f);

        const nlohmann::json out = Engine::ToJson(curve);
        // Widening 0.1f to double would give about 0.100000001, which isn't equal to 0.1.
        EXPECT_EQ(out["m_Keys"][1]["m_Value"], 0.1) << "floats are stored as written";

        // AddKey returns the index at which the key lands, here between times 0 and 1.
        EXPECT_EQ(curve.AddKey({0.5f, 3.0f, 0, 0, 0, 0}), 1u);
        EXPECT_EQ(curve.Evaluate(0.5f), 3.0f);
    }
}
