/*
 * Checks what starting an instruction list costs in memory and how the name of a run reads as
 * text. The first test runs a list once to warm it up, then counts allocations over a hundred
 * further runs. The two recycler tests follow blocks through allocation and release by the count
 * of waiting ones, compared with a value read earlier in the same test. The last test holds runner
 * names against plain strings.
 */
#include "Tests/AllocationCounter.h"
#include "Tests/Framework/VisualScripting/ScriptingFixture.h"

#include "Framework/VisualScripting/RunnerConfig.h"

#include "Engine/Core/IdString.h"
#include "Engine/Tasks/Recycler.h"

#include <sstream>
#include <string>

namespace Veltrane::Runtime::VisualScripting::Testing
{
    namespace
    {
        using RunStartTest = ScriptingTest;

        // Acts at once and counts its runs; notes the runner name it starts under once asked.
        class Instant : public Instruction
        {
        public:
            Engine::Task Run(Common::Args) override
            {
                ++Runs;
                // Reads the name while the list is still running this instruction, which is when a
                // current runner is set. The push allocates, so NoteName stays off during the
                // counted loop.
                if (NoteName) Journal().push_back(InstructionList::CurrentRunner()->Name);
                return Completed();
            }
            int Runs = 0;
            bool NoteName = false;
        };

        // Suspends at its single yield, so the task needs one scene step to end and its frame
        // outlives the call.
        Engine::Task WaitOnce()
        {
            co_await Engine::Yield();
        }
    }

    TEST_F(RunStartTest, AListOfAnInstantInstructionStartsWithoutAllocatingOnceWarm)
    {
        InstructionList::Items items;
        items.push_back(std::make_unique<Instant>());
        // Taken before the list is built: moving the vector moves the pointers, not the
        // instruction, so the reference stays good while the list lives.
        auto& instant = static_cast<Instant&>(*items.front());
        InstructionList list(std::move(items));
        auto flag = std::make_shared<Flag>();
        // Longer than any text kept inside a string, as node identifiers are.
        const Engine::IdString node("a2c5b3e1-7f4d-4c1e-9a8b-5f0e6d7c8b9a");
        Common::Args args(&m_Scene.CreateGameObject("Agent"));
        // Builds the name afresh on each call, so its cost is part of what the loop measures.
        auto start = [&] { return list.Run(args, RunnerConfig{RunnerName("Execute:", node), std::nullopt, flag}); };
        start();

        const long before = ::Testing::g_Allocations;
        // The failure text is put together only when a run fails, so passing runs add nothing of
        // their own to the count.
        for (int i = 0; i < 100; ++i)
            if (!start().IsCompletedSuccessfully()) ADD_FAILURE() << "run " << i << " did not complete at once";
        EXPECT_EQ(::Testing::g_Allocations - before, 0);
        // One warming run plus the 100 counted ones.
        EXPECT_EQ(instant.Runs, 101);

        instant.NoteName = true;
        start();
        EXPECT_EQ(Journal(), (std::vector<std::string>{"Execute:a2c5b3e1-7f4d-4c1e-9a8b-5f0e6d7c8b9a"}));
    }

    TEST_F(RunStartTest, AWaitingFrameIsRecycledAfterItsTaskEnds)
    {
        Engine::Task first = WaitOnce();
        Step();
        ASSERT_TRUE(first.IsCompletedSuccessfully());
        // Lets go of the finished task before the count is read, so its blocks are already
        // waiting.
        first = {};
        const size_t waiting = Engine::Detail::Recycler::Waiting();
        // The next frame and state of the same sizes take the blocks the last ones left.
        Engine::Task second = WaitOnce();
        EXPECT_EQ(Engine::Detail::Recycler::Waiting(), waiting - 2);
        Step();
        EXPECT_TRUE(second.IsCompletedSuccessfully());
        second = {};
        EXPECT_EQ(Engine::Detail::Recycler::Waiting(), waiting);
    }

    TEST(RecyclerTest, BlocksServeTheirOwnSizeClassAndLargeOnesGoBackToTheHeap)
    {
        using Engine::Detail::Recycler;
        void* small = Recycler::Allocate(1);
        Recycler::Free(small, 1);
        EXPECT_EQ(Recycler::Allocate(Recycler::GRANULE), small) << "1 and 64 bytes share the first class";
        void* next = Recycler::Allocate(Recycler::GRANULE + 1);
        EXPECT_NE(next, small);
        Recycler::Free(next, Recycler::GRANULE + 1);
        // Goes back under the size of its last allocation. Both small blocks are returned before
        // the count below is read, so only the large one could change it.
        Recycler::Free(small, Recycler::GRANULE);

        const size_t waiting = Recycler::Waiting();
        void* large = Recycler::Allocate(Recycler::LARGEST + 1);
        Recycler::Free(large, Recycler::LARGEST + 1);
        EXPECT_EQ(Recycler::Waiting(), waiting);
    }

    TEST(RunnerNameTest, APrefixAndAnIdentifierReadAsTheirJoinedText)
    {
        const Engine::IdString id("node-7");
        struct Case
        {
            RunnerName Name;
            std::string Text;
        };
        // Covers a prefix with an identifier, an identifier alone, a whole text, and two ways to
        // arrive at an empty name.
        const Case cases[] = {
            {RunnerName("Enter:", id), "Enter:node-7"},
            {RunnerName("", id), "node-7"},
            {RunnerName(std::string("On Equip")), "On Equip"},
            {RunnerName(), ""},
            {RunnerName("", Engine::IdString()), ""},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.Name.String(), c.Text);
            EXPECT_TRUE(c.Name == c.Text);
            EXPECT_EQ(c.Name.empty(), c.Text.empty()) << c.Text;
            std::ostringstream printed;
            printed << c.Name;
            EXPECT_EQ(printed.str(), c.Text);
        }
        // The three near misses differ in one way each: the last character at equal length, a text
        // one character shorter, and another prefix before the same identifier.
        EXPECT_FALSE(RunnerName("Enter:", id) == "Enter:node-8");
        EXPECT_FALSE(RunnerName("Enter:", id) == "Enter:node-");
        EXPECT_FALSE(RunnerName("Exit:", id) == "Enter:node-7");
    }
}
