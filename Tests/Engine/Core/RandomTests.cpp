/*
 * Pins down the random number generator and the GUID generator by their exact, repeatable output.
 * Most checks seed two generators alike and compare what they draw, so they depend on how many raw
 * values each call consumes as well as on the values returned. Both classes also offer a shared
 * instance whose state outlives a single test, which is why a test seeds it before relying on its
 * sequence. The last test ties the two together: making GUIDs must not advance the shared random
 * sequence.
 */
#include "Engine/Core/Guid.h"
#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
    using Engine::GuidGenerator;
    using Engine::Random;

    // Takes the generator by reference and advances it, so a second call continues the sequence
    // where the first stopped.
    std::vector<uint32_t> Draw(Random& random, int count)
    {
        std::vector<uint32_t> values;
        for (int i = 0; i < count; ++i) values.push_back(random.NextUInt32());
        return values;
    }

    TEST(Random, MatchesThePublishedPcg32Sequence)
    {
        Random random(42);
        // Literal values catch a changed algorithm or seeding step, which comparing two generators
        // of the same build could not.
        EXPECT_EQ(Draw(random, 6),
                  (std::vector<uint32_t>{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}));
    }

    TEST(Random, SameSeedGivesTheSameSequenceAndSeedRestarts)
    {
        Random a(7);
        Random b(7);
        Random c(8);
        std::vector<uint32_t> first = Draw(a, 16);
        EXPECT_EQ(first, Draw(b, 16));
        EXPECT_NE(first, Draw(c, 16));
        // Sixteen values have been drawn from this generator by now, so matching the first list
        // again shows that seeding resets the whole state.
        a.Seed(7);
        EXPECT_EQ(Draw(a, 16), first);
    }

    TEST(Random, IntegerRangeIsHalfOpenAndCoversEveryValue)
    {
        struct Case
        {
            int32_t Lo;
            int32_t Hi;
        };
        // The ranges include negative bounds and one that holds a single value. The widest spans
        // 10 values, so 1000 draws leave a negligible chance of missing one, and the fixed seed
        // makes the outcome the same on each run.
        const std::vector<Case> cases = {{0, 4}, {-3, -1}, {10, 11}, {-5, 5}};
        Random random(1);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << "[" << c.Lo << ", " << c.Hi << ")");
            std::set<int32_t> seen;
            for (int i = 0; i < 1000; ++i)
            {
                int32_t value = random.Range(c.Lo, c.Hi);
                ASSERT_GE(value, c.Lo);
                ASSERT_LT(value, c.Hi);
                seen.insert(value);
            }
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.Hi - c.Lo));
        }
    }

    // Stored seeds replay their games: every span keeps the draws of the unbiased rule (reject
    // below 2^32 mod span, then the remainder), spans that divide 2^32 included.
    TEST(Random, IntegerRangeKeepsTheDrawsOfTheRejectionRuleForEverySpan)
    {
        const std::vector<std::pair<int32_t, int32_t>> ranges = {{0, 1}, {0, 2}, {3, 7}, {-8, 8}, {0, 3}, {0, 5},
                                                                 {0, 1 << 30}, {0, 1000003}};
        Random random(11);
        // The twin has to consume exactly as many raw draws as Range does. One draw more or fewer
        // in either would shift each later comparison, across the following ranges too.
        Random twin(11);
        for (const auto& [lo, hi] : ranges)
            for (int i = 0; i < 200; ++i)
            {
                const auto span = static_cast<uint32_t>(hi - lo);
                // Unsigned wraparound gives 2^32 mod span without 64-bit arithmetic. For span 3,
                // 4294967293 % 3 is 1, so only a draw of 0 is rejected; for span 4 the threshold
                // is 0 and nothing is.
                const uint32_t threshold = (0u - span) % span;
                uint32_t draw = twin.NextUInt32();
                while (draw < threshold) draw = twin.NextUInt32();
                ASSERT_EQ(random.Range(lo, hi), lo + static_cast<int32_t>(draw % span)) << "[" << lo << ", " << hi << ")";
            }
    }

    TEST(Random, IntegerRangeAnswersLoForAnEmptyRangeAndSpansTheFullWidth)
    {
        Random random(3);
        EXPECT_EQ(random.Range(5, 5), 5);
        EXPECT_EQ(random.Range(5, 2), 5);
        constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
        constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
        bool sawNegative = false;
        bool sawPositive = false;
        for (int i = 0; i < 100; ++i)
        {
            // The width here is 2^32 - 1, which does not fit in int32_t, so the span has to be
            // worked out in a wider or unsigned type.
            int32_t value = random.Range(MIN, MAX);
            ASSERT_LT(value, MAX);
            sawNegative = sawNegative || value < 0;
            sawPositive = sawPositive || value > 0;
        }
        EXPECT_TRUE(sawNegative && sawPositive);
    }

    TEST(Random, FloatRangeAndValueStayWithinTheirInclusiveBounds)
    {
        Random random(9);
        // The trackers start at the opposite ends, so the samples pull them outwards and the final
        // checks show that the draws come close to both 0 and 1.
        float lowest = 1.0f;
        float highest = 0.0f;
        for (int i = 0; i < 10000; ++i)
        {
            float value = random.Value();
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, 1.0f);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);

            float ranged = random.Range(-2.0f, 3.0f);
            ASSERT_GE(ranged, -2.0f);
            ASSERT_LE(ranged, 3.0f);
            // Bounds given in reverse order are accepted, and the result still lies between them.
            float reversed = random.Range(3.0f, -2.0f);
            ASSERT_GE(reversed, -2.0f);
            ASSERT_LE(reversed, 3.0f);
        }
        EXPECT_LT(lowest, 0.01f);
        EXPECT_GT(highest, 0.99f);
        EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    }

    TEST(Random, SharedIsOneReseedableInstance)
    {
        EXPECT_EQ(&Random::Shared(), &Random::Shared());
        Random::Shared().Seed(123);
        std::vector<uint32_t> first = Draw(Random::Shared(), 8);
        Random::Shared().Seed(123);
        EXPECT_EQ(Draw(Random::Shared(), 8), first);
        // A separate generator with the same seed must agree, so the shared instance follows no
        // rule of its own.
        Random own(123);
        EXPECT_EQ(Draw(own, 8), first);
    }

    TEST(GuidGenerator, MakesLowerCaseVersion4Texts)
    {
        // The third group must start with 4, the version digit, and the fourth with 8, 9, a or b,
        // which carries the variant bits. Upper-case digits do not match.
        const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
        GuidGenerator generator(5);
        std::set<std::string> seen;
        for (int i = 0; i < 500; ++i)
        {
            std::string guid = generator.Next();
            ASSERT_EQ(guid.size(), 36u);
            ASSERT_TRUE(std::regex_match(guid, shape)) << guid;
            seen.insert(guid);
        }
        EXPECT_EQ(seen.size(), 500u);
    }

    TEST(GuidGenerator, SameSeedGivesTheSameSequence)
    {
        GuidGenerator a(11);
        GuidGenerator b(11);
        GuidGenerator c(12);
        std::string first = a.Next();
        EXPECT_EQ(first, b.Next());
        EXPECT_NE(first, c.Next());
        a.Seed(11);
        EXPECT_EQ(a.Next(), first);

        GuidGenerator::Shared().Seed(11);
        EXPECT_EQ(GuidGenerator::Shared().Next(), first);
    }

    TEST(GuidGenerator, LeavesTheSharedRandomSequenceAlone)
    {
        Random::Shared().Seed(77);
        // The first value that seed 77 yields. Had either GUID generator below drawn from the
        // shared Random, the final read would return a later value of the sequence.
        uint32_t expected = Random(77).NextUInt32();
        GuidGenerator::Shared().Next();
        GuidGenerator(1).Next();
        EXPECT_EQ(Random::Shared().NextUInt32(), expected);
    }
}
