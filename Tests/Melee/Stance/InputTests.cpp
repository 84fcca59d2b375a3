/*
 * Checks the press buffer of a stance, which keeps one charge press and one execute press apart
 * from each other. A press is stored with its time, can be queried while its age is within the
 * buffer window, and is taken out by a consume that notes the key, time and frame. Unset times are
 * -1, which is why several expected values read one second more than the clock. The tests press
 * and consume by hand, so the stance must stay in a state that does not consume for them.
 */
#include "Tests/Melee/Stance/StanceFixture.h"

#include "Melee/Runtime/Classes/Stance/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    namespace
    {
        // The stance sits in a strike of the scripted skill, which reads no input, so presses stay
        // in the buffer for the test to look at.
        class InputTest : public StanceFixture
        {
        protected:
            // The order matters: PlaySkill clears pending presses and starts in another phase than
            // Strike, so it comes before the phase is set and before a test presses anything.
            void SetUp() override
            {
                hero = &MakeCharacter();
                stance = &MakeStance(*hero);
                stance->PlaySkill(nullptr, MakeSkill(), nullptr);
                stance->Skill().CurrentPhase = MeleePhase::Strike;
            }

            Melee::Input& Buffer() { return stance->Input(); }

            Characters::Character* hero = nullptr;
            TestStance* stance = nullptr;
        };

        TEST_F(InputTest, APressStaysReadableForTheBufferWindowBothEndsIncluded)
        {
            struct Case
            {
                float Window;
                // Each press lies after the read of the case before, because the clock is shared
                // by the cases and only moves forward.
                float PressAt;
                float ReadAt;
                bool Queued;
            };
            // With a window of 0.5 a press at 1.0 is readable at 1.5, as an age equal to the
            // window still counts; one frame beyond that age it is not. A window of 0 leaves only
            // the frame of the press itself.
            const std::vector<Case> cases = {
                {0.5f, 1.0f, 1.5f, true},
                {0.5f, 2.0f, 2.5f + FRAME, false},
                {0.5f, 3.0f, 3.0f, true},
                {0.0f, 4.0f, 4.0f, true},
                {0.0f, 5.0f, 5.0f + FRAME, false},
            };
            for (const Case& c : cases)
            {
                Buffer().Cancel();
                stance->SetBufferWindow(c.Window);
                StepTo(c.PressAt);
                stance->InputCharge(MeleeKey::B);
                stance->InputExecute(MeleeKey::A);
                StepTo(c.ReadAt);
                EXPECT_EQ(Buffer().HasExecuteInQueue(), c.Queued) << "window " << c.Window << ", read at " << c.ReadAt;
                EXPECT_EQ(Buffer().HasChargeInQueue(), c.Queued) << "window " << c.Window << ", read at " << c.ReadAt;
            }
        }

        TEST_F(InputTest, AStalePressIsNeverReadButStaysUntilReplacedOrCleared)
        {
            StepTo(1.0f);
            Buffer().InputExecute(MeleeKey::A);
            StepTo(2.0f);
            EXPECT_FALSE(Buffer().HasExecuteInQueue());
            EXPECT_TRUE(Buffer().ExecuteControl().InputKey().HasKey()) << "not removed, only unread";

            // Consume does not test the window itself.
            float chargeDuration = 0.0f;
            // Taking a press that is 1 second old succeeds, so a caller that cares about the
            // window has to ask HasExecuteInQueue first.
            EXPECT_TRUE(Buffer().ConsumeExecute(chargeDuration));
            EXPECT_EQ(Buffer().ExecuteKey(), MeleeKey::A);
        }

        TEST_F(InputTest, TheNewestPressWinsAndTheElapseIsMeasuredBetweenPresses)
        {
            StepTo(1.0f);
            Buffer().InputExecute(MeleeKey::A);
            // The missing earlier press counts as time -1: 1.0 - (-1) = 2.0.
            EXPECT_EQ(Buffer().TimeBetweenExecutions(), 2.0f) << "the first press after creation reads now + 1";
            Buffer().InputExecute(MeleeKey::C);
            EXPECT_EQ(Buffer().TimeBetweenExecutions(), 0.0f) << "two presses in one frame";
            StepTo(1.25f);
            Buffer().InputExecute(MeleeKey::D);
            EXPECT_EQ(Buffer().TimeBetweenExecutions(), 0.25f);

            // A, C and D were pressed without a consume between them; the one slot holds only D,
            // so the second consume finds nothing.
            float chargeDuration = 0.0f;
            ASSERT_TRUE(Buffer().ConsumeExecute(chargeDuration));
            EXPECT_EQ(Buffer().ExecuteKey(), MeleeKey::D);
            EXPECT_FALSE(Buffer().ConsumeExecute(chargeDuration)) << "one press per channel";

            // A cancel forgets the press time, so the next press again reads now + 1.
            Buffer().Cancel();
            StepTo(1.5f);
            Buffer().InputExecute(MeleeKey::A);
            EXPECT_EQ(Buffer().TimeBetweenExecutions(), 2.5f);
        }

        TEST_F(InputTest, ConsumingRecordsKeyTimeAndFrameAndACancelKeepsFrameAndElapse)
        {
            StepTo(2.0f);
            Buffer().InputCharge(MeleeKey::E);
            ASSERT_TRUE(Buffer().ConsumeCharge());
            const auto frame = static_cast<int32_t>(Engine::Time::FrameCount());
            EXPECT_EQ(Buffer().ChargeKey(), MeleeKey::E);
            EXPECT_EQ(Buffer().ChargeControl().ConsumeTime(), 2.0f);
            EXPECT_EQ(Buffer().ChargeActiveFrame(), frame);
            // The execute channel keeps its own frame, still -1 as nothing was consumed there.
            EXPECT_EQ(Buffer().ExecuteActiveFrame(), -1);

            Buffer().Cancel();
            EXPECT_FALSE(Buffer().ChargeControl().HasConsumeKey());
            EXPECT_EQ(Buffer().ChargeControl().ConsumeTime(), -1.0f);
            EXPECT_EQ(Buffer().ChargeControl().InputTime(), -1.0f);
            EXPECT_EQ(Buffer().ChargeActiveFrame(), frame);
            // The press at 2.0 was the first, so 2.0 - (-1) = 3.0 was stored then, and the cancel
            // does not touch it.
            EXPECT_EQ(Buffer().ChargeControl().ElapseBetweenInputs(), 3.0f);
            EXPECT_EQ(Buffer().ChargeKey(), MeleeKey::E) << "an unset key keeps its value";
        }

        TEST_F(InputTest, TheChargeDurationOfAnExecuteCountsFromTheConsumedChargePress)
        {
            struct Case
            {
                bool ConsumeCharge;
                float Expected;
            };
            // The charge press consumed at 2.0, the execute press at 2.75; without a consumed
            // charge press the duration reads now + 1.
            for (const Case& c : {Case{true, 0.75f}, Case{false, 3.75f}})
            {
                // Sets the consume time of the last case back to -1; otherwise the second case
                // would measure from the charge press of the first. In the second case the clock
                // already stands at 2.75, so both StepTo calls leave it there: 2.75 - (-1) = 3.75.
                Buffer().Cancel();
                StepTo(2.0f);
                if (c.ConsumeCharge)
                {
                    Buffer().InputCharge(MeleeKey::A);
                    ASSERT_TRUE(Buffer().ConsumeCharge());
                }
                StepTo(2.75f);
                Buffer().InputExecute(MeleeKey::A);
                float chargeDuration = 0.0f;
                ASSERT_TRUE(Buffer().ConsumeExecute(chargeDuration));
                EXPECT_EQ(chargeDuration, c.Expected);
            }
        }

        TEST_F(InputTest, ConsumingNothingAnswersFalseWithoutAnEvent)
        {
            int used = 0;
            Buffer().EventUseExecute.Subscribe([&](MeleeKey) { ++used; });
            Buffer().EventUseCharge.Subscribe([&](MeleeKey) { ++used; });
            // Starts at a value other than the expected one, so the -1 read below shows that the
            // call writes its result even when it returns false.
            float chargeDuration = 5.0f;
            EXPECT_FALSE(Buffer().ConsumeExecute(chargeDuration));
            EXPECT_EQ(chargeDuration, -1.0f);
            EXPECT_FALSE(Buffer().ConsumeCharge());
            EXPECT_EQ(used, 0);
        }

        TEST_F(InputTest, PressEventsFireWhenPressedAndUseEventsWhenConsumed)
        {
            std::vector<std::string> heard;
            Buffer().EventInputExecute.Subscribe([&](MeleeKey key) { heard.push_back("press " + std::string(Engine::EnumToString(key))); });
            Buffer().EventUseExecute.Subscribe([&](MeleeKey key) { heard.push_back("use " + std::string(Engine::EnumToString(key))); });
            Buffer().InputExecute(MeleeKey::B);
            EXPECT_EQ(heard, (std::vector<std::string>{"press B"}));
            float chargeDuration = 0.0f;
            Buffer().ConsumeExecute(chargeDuration);
            EXPECT_EQ(heard, (std::vector<std::string>{"press B", "use B"}));
        }
    }
}
