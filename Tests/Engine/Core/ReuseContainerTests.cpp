/*
 * Tests three containers that keep their storage for reuse: a log that overwrites its oldest
 * records, a map ordered by key, and a pool that lends out lists. Behaviour is checked first and
 * the cost of reuse second, by reading a global allocation counter before and after a stretch of
 * work. Such a stretch has to follow a warm-up that grows the storage, since the first use may
 * allocate.
 */
#include "Tests/AllocationCounter.h"

#include "Engine/Core/FlatMap.h"
#include "Engine/Core/RecordLog.h"
#include "Engine/Core/ScratchLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Testing
{
    namespace
    {
        struct Line
        {
            int Number = 0;
            std::string Text;
        };

        // Appends to the text instead of assigning it, so anything a reused slot still held would
        // show up in the result.
        void Write(RecordLog<Line>& log, int number, const std::string& text)
        {
            Line& line = log.NextWithText();
            line.Number = number;
            line.Text += text;
        }

        std::vector<int> Numbers(const RecordLog<Line>& log)
        {
            std::vector<int> numbers;
            for (const Line& line : log) numbers.push_back(line.Number);
            return numbers;
        }

        TEST(RecordLogTest, ABoundedLogKeepsTheNewestOldestFirstAndAnUnboundedOneGrowsUntilCleared)
        {
            struct Case
            {
                size_t Limit;
                int Written;
                std::vector<int> Kept;
            };
            // With limit 3 and 8 records written, 0 to 4 are overwritten and 5, 6, 7 remain. Limit
            // 0 means no limit.
            const Case cases[] = {
                {3, 2, {0, 1}},
                {3, 3, {0, 1, 2}},
                {3, 4, {1, 2, 3}},
                {3, 8, {5, 6, 7}},
                {0, 5, {0, 1, 2, 3, 4}},
            };
            for (const Case& c : cases)
            {
                RecordLog<Line> log(c.Limit);
                for (int i = 0; i < c.Written; ++i) Write(log, i, std::to_string(i));
                EXPECT_EQ(Numbers(log), c.Kept) << "limit " << c.Limit << ", written " << c.Written;
                EXPECT_EQ(log.front().Number, c.Kept.front());
                EXPECT_EQ(log.back().Text, std::to_string(c.Kept.back()));
            }
        }

        // A slot taken again holds what its last record left: the text is emptied for the writer.
        TEST(RecordLogTest, ClearingStartsAgainFromAnEmptyLogWhoseTextsAreEmpty)
        {
            RecordLog<Line> log(2);
            // Three records in a log of two make it wrap, so clearing is tested on a log whose
            // oldest record is not in its first slot.
            for (int i = 0; i < 3; ++i) Write(log, i, "text " + std::to_string(i));
            log.clear();
            EXPECT_TRUE(log.empty());
            // An empty text appends nothing, so a leftover such as "text 2" would stay visible.
            Write(log, 7, "");
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log.front().Number, 7);
            EXPECT_EQ(log.front().Text, "");
        }

        // Once each slot has been reused, texts no longer than those seen before go into storage
        // the log already holds, short and long ones mixed in any order.
        TEST(RecordLogTest, AWrappedLogWritesTextsItHasSeenWithoutAllocating)
        {
            const std::string shortText = "ok";
            const std::string longText(150, 'x');
            RecordLog<Line> log(8);
            // Three passes over the 8 slots. Long texts fall on records 0, 5, 10, 15 and 20, which
            // are slots 0, 5, 2, 7 and 4 when counted round; the measured loop soon writes a long
            // text at record 3, so relying on each slot's own earlier capacity would not be
            // enough.
            for (int i = 0; i < 24; ++i) Write(log, i, i % 5 == 0 ? longText : shortText);

            const long before = ::Testing::g_Allocations;
            for (int i = 0; i < 64; ++i) Write(log, i, i % 3 == 0 ? longText : shortText);
            EXPECT_EQ(::Testing::g_Allocations - before, 0);
            EXPECT_EQ(log.back().Text, longText);
        }

        TEST(FlatMapTest, KeysStayInOrderThroughInsertsAndRemovals)
        {
            FlatMap<int, std::string> map;
            map[5] = "five";
            map.emplace(1, "one");
            map.emplace(3, "three");
            // A key already present makes emplace report false and leaves the stored value alone;
            // the lookup further down still finds "three".
            EXPECT_FALSE(map.emplace(3, "again").second);
            EXPECT_EQ(map.erase(5), 1u);
            EXPECT_EQ(map.erase(4), 0u);
            map[2] = "two";
            std::vector<int> keys;
            for (const auto& [key, value] : map) keys.push_back(key);
            EXPECT_EQ(keys, (std::vector<int>{1, 2, 3}));
            EXPECT_EQ(map.find(3)->second, "three");
            EXPECT_FALSE(map.contains(5));
            erase_if(map, [](const auto& entry) { return entry.first % 2 == 1; });
            ASSERT_EQ(map.size(), 1u);
            EXPECT_EQ(map.begin()->second, "two");
        }

        // Work that starts itself again from inside (a hook completing a task that calls back)
        // gets a list of its own; the lists' storage is reused by later calls.
        TEST(ScratchListsTest, NestedLeasesAreDistinctListsAndWarmLeasesAllocateNothing)
        {
            ScratchLists<int> pool;
            {
                // Both leases are held at once, so the pool must own two lists afterwards. The
                // scopes hand them back before counting starts.
                auto outer = pool.Take();
                outer->push_back(1);
                {
                    auto inner = pool.Take();
                    EXPECT_TRUE(inner->empty());
                    inner->push_back(2);
                    EXPECT_NE(&*outer, &*inner);
                }
                EXPECT_EQ(*outer, std::vector<int>{1});
            }
            const long before = ::Testing::g_Allocations;
            {
                auto outer = pool.Take();
                auto inner = pool.Take();
                // The list lent here was filled in the round before, so it must be emptied between
                // leases. One element per list fits the capacity kept from then, whichever list is
                // handed out first.
                EXPECT_TRUE(outer->empty());
                outer->push_back(3);
                inner->push_back(4);
            }
            EXPECT_EQ(::Testing::g_Allocations - before, 0);
        }
    }
}
