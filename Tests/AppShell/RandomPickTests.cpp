#include "Tests/AppShell/AppShellFixture.h"

#include "AppShell/RandomComment.h"
#include "AppShell/RandomNameSelector.h"

#include "Engine/Core/Random.h"
#include "Engine/UI/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace Veltrane::Runtime::AppShell::Testing
{
    namespace
    {
        size_t CodePoints(const std::string& text)
        {
            return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        }

        class RandomPickTest : public AppShellFixture
        {
        protected:
            void SetUp() override { Engine::Random::Shared().Seed(SEED); }

            static constexpr uint64_t SEED = 7;
        };

        TEST_F(RandomPickTest, EachCallWritesTheEntryAtAFreshUniformDrawOfTheSharedSource)
        {
            RandomNameSelector& selector = Add<RandomNameSelector>("Viewer");
            selector.nameText = &Add<Engine::TextLabel>("Viewer");
            RandomComment& comment = Add<RandomComment>("Chat");
            comment.commentText = &Add<Engine::TextLabel>("Chat");
            Engine::Random expected(SEED);
            for (int i = 0; i < 20; ++i)
            {
                selector.SelectRandomName();
                EXPECT_EQ(selector.nameText->Text(), selector.names[static_cast<size_t>(expected.Range(0, 100))]) << "call " << i;
                comment.SelectRandomConmment();
                EXPECT_EQ(comment.commentText->Text(), comment.Comments()[static_cast<size_t>(expected.Range(0, 161))])
                    << "call " << i;
            }
        }

        TEST_F(RandomPickTest, ASceneListOfOneNameAlwaysGivesThatName)
        {
            RandomNameSelector& selector = Add<RandomNameSelector>("Viewer");
            selector.nameText = &Add<Engine::TextLabel>("Viewer");
            selector.names = {"Only One"};
            for (int i = 0; i < 5; ++i)
            {
                selector.SelectRandomName();
                EXPECT_EQ(selector.nameText->Text(), "Only One");
            }
        }

        TEST_F(RandomPickTest, AnEmptyListOrAMissingLabelIsWarnedAndAMissingLabelStillConsumesADraw)
        {
            struct Case
            {
                const char* Name;
                bool Empty;
                std::string Warning;
                int Draws;
            };
            const std::vector<Case> cases = {
                {"empty names", true, "Danh sách tên trống. Vui lòng thêm các tên vào danh sách.", 0},
                {"no name label", false, "Chưa gán đối tượng nhãn văn bản cho trường nameText.", 1},
            };
            for (const Case& c : cases)
            {
                log.Clear();
                Engine::Random::Shared().Seed(SEED);
                RandomNameSelector selector;
                if (c.Empty) selector.names.clear();
                selector.SelectRandomName();
                EXPECT_EQ(Warnings(), std::vector<std::string>{c.Warning}) << c.Name;
                Engine::Random expected(SEED);
                for (int i = 0; i < c.Draws; ++i) expected.NextUInt32();
                EXPECT_EQ(Engine::Random::Shared().NextUInt32(), expected.NextUInt32()) << c.Name;
            }

            log.Clear();
            RandomComment comment;
            comment.SelectRandomConmment();
            comment.Comments().clear();
            comment.SelectRandomConmment();
            EXPECT_EQ(Warnings(), (std::vector<std::string>{RandomComment::NO_LABEL_WARNING, RandomComment::EMPTY_LIST_WARNING}));
        }

        TEST_F(RandomPickTest, TheCommentTableWeighsEachTextByItsEntries)
        {
            const std::vector<std::string>& table = RandomComment::BuiltInComments();
            std::map<std::string, int> counts;
            for (const std::string& text : table) ++counts[text];
            EXPECT_EQ(table.size(), 161u);
            EXPECT_EQ(counts.size(), 78u);
            std::map<int, int> textsByCount;
            for (const auto& [text, count] : counts) ++textsByCount[count];
            EXPECT_EQ(textsByCount, (std::map<int, int>{{6, 1}, {5, 1}, {4, 8}, {3, 22}, {2, 6}, {1, 40}}));
            EXPECT_EQ(counts["Keep it up!"], 6);
            EXPECT_EQ(counts["Amazing!"], 1);
        }

        TEST_F(RandomPickTest, TheBuiltInNamesAreAHundredDisplayNames)
        {
            const std::vector<std::string>& names = RandomNameSelector::BuiltInNames();
            EXPECT_EQ(names.size(), 100u);
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 100u);
            int threeWords = 0;
            for (const std::string& name : names)
            {
                const auto words = std::count(name.begin(), name.end(), ' ') + 1;
                EXPECT_TRUE(words == 2 || words == 3) << name;
                threeWords += words == 3 ? 1 : 0;
                EXPECT_GE(CodePoints(name), 5u) << name;
                EXPECT_LE(CodePoints(name), 18u) << name;
            }
            EXPECT_EQ(threeWords, 2);
            EXPECT_EQ(RandomNameSelector().names, names);
        }
    }
}
