/*
 * Checks two identifier types, the log capture and one exception through what callers can observe.
 * An IdString is equal to another when their 32-bit FNV-1a hashes match, whereas equal
 * PropertyNames share one stored string. The log cases depend on scope: a LogCapture receives
 * messages while it lives, and its end gives back the earlier sink and minimum level, so inner
 * blocks close before the outer state is checked.
 */
#include "Engine/Core/Errors.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/IdString.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/PropertyName.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace
{
    using namespace Engine;

    TEST(Fnv1a32, MatchesTheReferenceValues)
    {
        // The static_assert needs the hash to work in a constant expression. Empty text runs no
        // hashing step, so the starting value comes back unchanged.
        static_assert(Fnv1a32("") == 0x811c9dc5u);
        EXPECT_EQ(Fnv1a32(""), 0x811c9dc5u);
        EXPECT_EQ(Fnv1a32("a"), 0xe40c292cu);
        EXPECT_EQ(Fnv1a32("foobar"), 0xbf9cf968u);
        // Bytes above 0x7f hash as unsigned.
        EXPECT_EQ(Fnv1a32("\xff"), (0x811c9dc5u ^ 0xffu) * 16777619u);
    }

    TEST(IdString, HashesItsTextWithFnv1a)
    {
        EXPECT_EQ(IdString("a").Hash(), 0xe40c292cu);
        EXPECT_EQ(IdString().Hash(), 0x811c9dc5u);
        EXPECT_EQ(IdString(std::string("a")).String(), "a");
    }

    TEST(IdString, ComparesByHashAlone)
    {
        EXPECT_EQ(IdString("Attack"), IdString(std::string("Attack")));
        // The six-character view is followed by '!' and not by a terminator, so reading past its
        // length would change the hash.
        EXPECT_EQ(IdString("Attack"), IdString(std::string_view("Attack!").substr(0, 6)));
        EXPECT_FALSE(IdString("Attack") == IdString("attack"));
        // A known FNV-1a collision: different texts, one identifier.
        EXPECT_EQ(IdString("costarring"), IdString("liquid"));

        std::unordered_set<IdString> set = {IdString("Jump"), IdString("Jump"), IdString("Dodge")};
        EXPECT_EQ(set.size(), 2u);
        EXPECT_EQ(set.count(IdString("Dodge")), 1u);
    }

    TEST(IdString, EmptyTextIsTheEmptyIdentifier)
    {
        EXPECT_TRUE(IdString().IsEmpty());
        EXPECT_TRUE(IdString("").IsEmpty());
        // The cast picks the pointer constructor, where null counts as empty text.
        EXPECT_TRUE(IdString(static_cast<const char*>(nullptr)).IsEmpty());
        EXPECT_EQ(IdString(), IdString(""));
        EXPECT_FALSE(IdString("a").IsEmpty());
    }

    TEST(PropertyName, InternsEqualTextsToOneEntry)
    {
        // Built at run time, so its characters lie apart from the literal's and equality can't
        // come from a shared literal address.
        std::string built = std::string("Hea") + "lth";
        PropertyName a("Health");
        PropertyName b(built);
        PropertyName c(std::string_view("Health points").substr(0, 6));
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, c);
        // Comparing addresses shows that both names refer to one stored string, not to equal
        // copies.
        EXPECT_EQ(&a.String(), &b.String());
        EXPECT_EQ(a.String(), "Health");
        EXPECT_FALSE(a == PropertyName("health"));
        EXPECT_EQ(std::hash<PropertyName>{}(a), std::hash<PropertyName>{}(b));
    }

    TEST(PropertyName, DefaultIsTheEmptyName)
    {
        EXPECT_TRUE(PropertyName().IsEmpty());
        EXPECT_EQ(PropertyName(), PropertyName(""));
        EXPECT_EQ(PropertyName(), PropertyName(static_cast<const char*>(nullptr)));
        EXPECT_FALSE(PropertyName("x").IsEmpty());
    }

    TEST(LogCapture, CapturesEveryLevelInOrder)
    {
        LogCapture capture;
        Log::Debug("d");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        // Stops the test on a wrong count, because the loop below indexes four entries.
        ASSERT_EQ(capture.Entries().size(), 4u);
        const std::vector<LogLevel> levels = {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error};
        for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(capture.Entries()[i].Level, levels[i]);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "w"));
        // Level and text must match in the same entry: "w" was logged, but as a warning.
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "w"));
        capture.Clear();
        EXPECT_TRUE(capture.Entries().empty());
    }

    TEST(LogCapture, HonoursTheMinimumLevelAndRestoresItAfterwards)
    {
        // Read before the capture exists, so it can be compared once the block has ended and the
        // change to Warning should be undone.
        LogLevel before = Log::MinimumLevel();
        {
            LogCapture capture;
            Log::SetMinimumLevel(LogLevel::Warning);
            Log::Info("dropped");
            Log::Error("kept");
            ASSERT_EQ(capture.Entries().size(), 1u);
            EXPECT_EQ(capture.Entries()[0].Message, "kept");
        }
        EXPECT_EQ(Log::MinimumLevel(), before);
    }

    TEST(LogCapture, NestedCapturesRestoreTheOuterSink)
    {
        LogCapture outer;
        {
            LogCapture inner;
            Log::Info("inner");
            EXPECT_TRUE(inner.Contains(LogLevel::Info, "inner"));
        }
        Log::Info("outer");
        // A count of one also shows that the inner message was not passed on to the outer capture.
        ASSERT_EQ(outer.Entries().size(), 1u);
        EXPECT_EQ(outer.Entries()[0].Message, "outer");
    }

    TEST(LogLevel, HasReadableNames)
    {
        EXPECT_EQ(ToString(LogLevel::Debug), "debug");
        EXPECT_EQ(ToString(LogLevel::Info), "info");
        EXPECT_EQ(ToString(LogLevel::Warning), "warning");
        EXPECT_EQ(ToString(LogLevel::Error), "error");
    }

    TEST(Errors, ArgumentOutOfRangeNamesItsParameter)
    {
        ArgumentOutOfRange plain("m_Kind");
        EXPECT_EQ(plain.Parameter(), "m_Kind");
        EXPECT_STREQ(plain.what(), "Argument out of range: m_Kind");
        // With a message of its own, the exception appends the parameter in brackets instead of
        // using the default text.
        ArgumentOutOfRange explained("m_Kind", "No case for 7");
        EXPECT_STREQ(explained.what(), "No case for 7 (parameter: m_Kind)");
    }
}
