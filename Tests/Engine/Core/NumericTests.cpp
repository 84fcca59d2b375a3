/*
 * Checks two numeric conversions against tables of inputs and expected results: rounding with ties
 * going to the even neighbour, and conversion to int32_t that clamps instead of overflowing. Each
 * rounding row runs as a double and again as a float, while the integer conversion has a separate
 * table for each type because the two types run out of precision at different places. NaN and the
 * infinities are covered for both functions. No state passes from one row to the next.
 */
#include "Engine/Core/Numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
    using Engine::RoundToEven;
    using Engine::SaturateToInt32;

    TEST(RoundToEven, SendsHalvesToTheEvenNeighbour)
    {
        struct Case
        {
            double Input;
            double Expected;
        };
        // 4503599627370497 is 2^52 + 1, where doubles are already whole numbers. Adding 0.5 there
        // gives a tie that lands on 2^52 + 2, so rounding by adding a half and taking the floor
        // would fail this row.
        const std::vector<Case> cases = {
            {0.5, 0.0},   {1.5, 2.0},   {2.5, 2.0},   {3.5, 4.0},   {-0.5, -0.0}, {-1.5, -2.0}, {-2.5, -2.0},
            {0.4, 0.0},   {0.6, 1.0},   {-0.6, -1.0}, {2.0, 2.0},   {-3.0, -3.0}, {0.0, 0.0},   {-0.0, -0.0},
            // The largest double below one half must not round up.
            {0.49999999999999994, 0.0},
            {4503599627370497.0, 4503599627370497.0},
            {1e300, 1e300},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << c.Input);
            double result = RoundToEven(c.Input);
            EXPECT_EQ(result, c.Expected);
            // 0.0 and -0.0 compare equal, so the check above would accept a lost sign. For -0.5
            // the sign bit must survive as well.
            EXPECT_EQ(std::signbit(result), std::signbit(c.Expected));

            float resultFloat = RoundToEven(static_cast<float>(c.Input));
            EXPECT_EQ(resultFloat, static_cast<float>(c.Expected));
            EXPECT_EQ(std::signbit(resultFloat), std::signbit(c.Expected));
        }
    }

    TEST(RoundToEven, PassesNaNAndInfinitiesThrough)
    {
        // NaN is unequal to itself, so it has to be tested with isnan rather than compared.
        EXPECT_TRUE(std::isnan(RoundToEven(std::numeric_limits<double>::quiet_NaN())));
        EXPECT_TRUE(std::isnan(RoundToEven(std::numeric_limits<float>::quiet_NaN())));
        EXPECT_EQ(RoundToEven(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
        EXPECT_EQ(RoundToEven(-std::numeric_limits<float>::infinity()), -std::numeric_limits<float>::infinity());
        // Just below 2^23 a float still holds halves; this one is a tie between 8388607 and 8388608.
        EXPECT_EQ(RoundToEven(8388607.5f), 8388608.0f);
    }

    TEST(SaturateToInt32, TruncatesTowardZeroAndSaturates)
    {
        constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
        constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
        struct Case
        {
            double Input;
            int32_t Expected;
        };
        // 2147483647.9 and -2147483648.9 still truncate to a value that fits, whereas 2147483648.0
        // is the first whole number above the range. NaN has no nearest integer and is pinned to
        // 0.
        const std::vector<Case> cases = {
            {3.9, 3},
            {-3.9, -3},
            {-0.5, 0},
            {0.0, 0},
            {2147483647.0, MAX},
            {2147483647.9, MAX},
            {2147483648.0, MAX},
            {1e10, MAX},
            {-2147483648.0, MIN},
            {-2147483648.9, MIN},
            {-2147483649.0, MIN},
            {-1e10, MIN},
            {std::numeric_limits<double>::infinity(), MAX},
            {-std::numeric_limits<double>::infinity(), MIN},
            {std::numeric_limits<double>::quiet_NaN(), 0},
        };
        for (const Case& c : cases) EXPECT_EQ(SaturateToInt32(c.Input), c.Expected) << c.Input;

        struct FloatCase
        {
            float Input;
            int32_t Expected;
        };
        // Floats just below 2^31 are 128 apart, so MAX itself has no float and converts to 2^31.
        // An input of 2147483648.0f therefore equals the converted MAX instead of exceeding it,
        // and must still saturate.
        const std::vector<FloatCase> floatCases = {
            {2.75f, 2},
            {-2.75f, -2},
            // The largest float below 2^31.
            {2147483520.0f, 2147483520},
            {2147483648.0f, MAX},
            {3e9f, MAX},
            {-2147483648.0f, MIN},
            {-3e9f, MIN},
            {std::numeric_limits<float>::quiet_NaN(), 0},
        };
        for (const FloatCase& c : floatCases) EXPECT_EQ(SaturateToInt32(c.Input), c.Expected) << c.Input;
    }
}
