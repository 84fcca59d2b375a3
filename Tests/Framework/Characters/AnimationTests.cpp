/*
 * Drives a character's gestures and layered states through frames of 1/64 second and checks when
 * the tasks they return complete. Calls may carry a delay, so the tests pin down which operation
 * wins when several wait, and on which frame each takes effect. Durations are chosen as whole
 * numbers of frames, which lets the checks look one frame before and exactly on the expected
 * moment. The character's records serve as a second witness of what was called and what followed.
 */
#include "Tests/Framework/Characters/CharacterFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Characters::Testing
{
    namespace
    {
        class GestureTest : public CharacterFixture
        {
        protected:
            // The scene owns the character, so this plain pointer stays good for the whole test.
            void SetUp() override { hero = &MakeCharacter(); }

            // Frames stepped until the task completes; -1 when it has not after `limit`.
            int FramesUntil(const Engine::Task& task, int limit = 512)
            {
                // The task is checked before each step, so one that completes within the call that
                // made it counts as 0 frames. The default limit is 8 seconds, well above the
                // slowest case here, which takes 128 frames.
                for (int frame = 0; frame <= limit; ++frame)
                {
                    if (task.IsCompleted()) return frame;
                    Step();
                }
                return -1;
            }

            Character* hero = nullptr;
        };

        TEST_F(GestureTest, TheTaskCompletesWhenTheClipEndsAtItsSpeed)
        {
            struct Case
            {
                float duration;
                float speed;
                float delay;
                int frames;
            };
            // Frames are (delay + duration / speed) * 64. For duration 0.5, speed 1 and delay 0.25
            // that is 0.75 * 64 = 48: the speed shortens the clip but not the delay. Without
            // duration or delay the gesture ends within the call.
            const Case cases[] = {
                {1.0f, 1.0f, 0.0f, 64},
                {1.0f, 2.0f, 0.0f, 32},
                {1.0f, 0.5f, 0.0f, 128},
                {0.5f, 1.0f, 0.25f, 48},
                {0.0f, 1.0f, 0.0f, 0},
                {0.0f, 1.0f, 0.125f, 8},
            };
            for (const Case& c : cases)
            {
                auto clip = std::make_shared<AnimationClip>("Slash", c.duration);
                GestureSettings settings{.Delay = c.delay, .Duration = c.duration, .Speed = c.speed};
                Engine::Task task = hero->Gestures().CrossFade(clip, nullptr, BlendMode::Blend, settings, true);
                EXPECT_EQ(FramesUntil(task), c.frames) << "duration " << c.duration << " speed " << c.speed << " delay " << c.delay;
                // A completed task also means the gesture is gone, so the next case starts with
                // nothing playing.
                EXPECT_FALSE(hero->Gestures().IsPlaying(clip.get()));
            }
        }

        TEST_F(GestureTest, ItsTimeFollowsTheCharactersClockAndSpeedChanges)
        {
            auto clip = std::make_shared<AnimationClip>("Slash", 1.0f);
            Engine::Task task =
                hero->Gestures().CrossFade(clip, nullptr, BlendMode::Blend, {.Duration = 1.0f, .Speed = 1.0f}, true);
            Step(16);
            // Sixteen frames at speed 1 are exactly 0.25 s, so plain equality holds.
            EXPECT_EQ(hero->Gestures().Find(clip.get())->Time, 0.25f);
            hero->Gestures().SetSpeed(clip.get(), 3.0f);
            EXPECT_EQ(hero->Gestures().Speed(clip.get()), 3.0f);
            // The 0.75 s left take 0.25 s at speed 3, which is 16 frames: 15 must not be enough
            // and the next one must be.
            Step(15);
            EXPECT_FALSE(task.IsCompleted());
            Step();
            EXPECT_TRUE(task.IsCompleted()) << "0.25 s at speed 1, then 0.75 s of clip in 0.25 s at speed 3";
            EXPECT_EQ(hero->Gestures().Speed(clip.get()), 0.0f) << "no gesture of the clip any more";

            // An unscaled character keeps playing while the game is paused.
            Character& ghost = MakeCharacter("Ghost");
            ghost.SetTimeMode(Engine::TimeMode::UnscaledTime);
            Engine::Task paused = hero->Gestures().CrossFade(clip, nullptr, BlendMode::Blend, {.Duration = 0.5f}, true);
            Engine::Task unscaled = ghost.Gestures().CrossFade(clip, nullptr, BlendMode::Blend, {.Duration = 0.5f}, true);
            Engine::Time::SetTimeScale(0.0f);
            // The gesture lasts half a second, so 64 frames are ample for the character on
            // unscaled time, while the other one's clock stands still.
            Step(64);
            EXPECT_FALSE(paused.IsCompleted());
            EXPECT_TRUE(unscaled.IsCompleted());
            // The time scale is shared by the whole program. Left at zero it would freeze the
            // tests that run after this one.
            Engine::Time::SetTimeScale(1.0f);
        }

        TEST_F(GestureTest, StopsEndTheGesturesCrossFadedBeforeThem)
        {
            auto slash = std::make_shared<AnimationClip>("Slash", 1.0f);
            auto kick = std::make_shared<AnimationClip>("Kick", 1.0f);
            // The last argument is false, so this gesture and those after it play side by side,
            // and only the explicit stops can end them early.
            Engine::Task a = hero->Gestures().CrossFade(slash, nullptr, BlendMode::Blend, {.Duration = 1.0f}, false);
            Engine::Task b = hero->Gestures().CrossFade(kick, nullptr, BlendMode::Additive, {.Duration = 1.0f}, false);
            // Due in 4 frames with a fade of 0.25 s, which is 16 frames more. The task of the
            // stopped gesture completes when the stop takes effect, on frame 4, and does not wait
            // for the fade.
            hero->Gestures().Stop(slash.get(), 4 * FRAME, 0.25f);
            // Cross-faded after the stop: the stop does not reach it.
            Engine::Task c = hero->Gestures().CrossFade(slash, nullptr, BlendMode::Blend, {.Duration = 1.0f}, false);
            Step(3);
            EXPECT_FALSE(a.IsCompleted());
            Step();
            EXPECT_TRUE(a.IsCompleted());
            EXPECT_FALSE(b.IsCompleted());
            EXPECT_FALSE(c.IsCompleted());
            // With no delay the stop acts within the call: both tasks complete and the count drops
            // to zero without a step, although a fade of 0.1 s was asked for.
            hero->Gestures().StopAll(0.0f, 0.1f);
            EXPECT_TRUE(b.IsCompleted());
            EXPECT_TRUE(c.IsCompleted());
            EXPECT_EQ(hero->Gestures().Count(), 0u);

            // Stopping previous gestures happens when the new one starts, after its delay.
            Engine::Task d = hero->Gestures().CrossFade(slash, nullptr, BlendMode::Blend, {.Duration = 1.0f}, false);
            // This one waits two frames, so the earlier gesture must survive the first of them and
            // end on the second.
            Engine::Task e = hero->Gestures().CrossFade(kick, nullptr, BlendMode::Blend, {.Delay = 2 * FRAME, .Duration = 1.0f}, true);
            Step();
            EXPECT_FALSE(d.IsCompleted());
            Step();
            EXPECT_TRUE(d.IsCompleted());
            EXPECT_FALSE(e.IsCompleted());
        }

        TEST_F(GestureTest, EveryCallIsRecordedAsReadableText)
        {
            auto clip = std::make_shared<AnimationClip>("Slash", 2.0f * FRAME);
            auto mask = std::make_shared<AvatarMask>("Upper Body");
            hero->Gestures().CrossFade(clip, mask, BlendMode::Blend,
                                       {.Duration = 2.0f * FRAME, .Speed = 1.0f, .RootMotion = true, .TransitionIn = 0.1f,
                                        .TransitionOut = 0.25f},
                                       true);
            // The clip lasts two frames. Doubling the speed before the first step makes it end
            // after one, which is why the last record below carries frame 1.
            hero->Gestures().SetSpeed(clip.get(), 2.0f);
            Step();
            // The argument picks records by their kind, not by how the text begins: the CrossFade
            // line belongs to "Gesture" too. "started" comes before the speed change because a
            // gesture without a delay starts within the call.
            EXPECT_EQ(hero->RecordTexts("Gesture"),
                      (std::vector<std::string>{
                          "CrossFade Slash mask Upper Body Blend delay 0 duration 0.03125 speed 1 rootMotion true in 0.1 out 0.25 stopPrevious true",
                          "Gesture Slash started", "GestureSpeed Slash 2", "Gesture Slash ended"}));
            ASSERT_FALSE(hero->Records().empty());
            EXPECT_EQ(hero->Records().back().Frame, 1);
            EXPECT_EQ(hero->Records().back().Time, FRAME);
        }

        class StateLayerTest : public CharacterFixture
        {
        protected:
            void SetUp() override { hero = &MakeCharacter(); }

            static StateReference State(const std::string& name)
            {
                // Wraps a fresh asset on each call, so two references made with the same name
                // still hold different states.
                return StateReference(std::make_shared<AnimationState>(name));
            }

            Character* hero = nullptr;
        };

        TEST_F(StateLayerTest, DelayedOperationsTakeEffectInTheOrderOfTheirDueTimes)
        {
            // Asked for first but due last, so the order of calls and the order of effects differ.
            hero->States().SetState(State("Guard"), 7, BlendMode::Blend, {.Delay = 4 * FRAME});
            hero->States().SetState(State("Stance"), 5, BlendMode::Blend, {.Delay = 2 * FRAME});
            hero->States().SetState(State("Aim"), 8, BlendMode::Additive, {.Delay = 2 * FRAME});
            EXPECT_FALSE(hero->States().IsAvailable(7)) << "a set that waits holds its layer";
            EXPECT_EQ(hero->States().GetState(7), nullptr);
            // Drops what the calls themselves recorded, leaving just what the next four frames
            // write.
            hero->ClearRecords();
            Step(4);
            // Stance and Aim are both due on frame 2 and keep the order of their calls; Guard
            // follows on frame 4.
            EXPECT_EQ(hero->RecordTexts("State"), (std::vector<std::string>{"State Stance on layer 5", "State Aim on layer 8",
                                                                             "State Guard on layer 7"}));
            ASSERT_NE(hero->States().GetState(7), nullptr);
            EXPECT_EQ(hero->States().GetState(7)->Name, "Guard");
            // The start time is the moment the set took effect, not the moment of the call.
            EXPECT_EQ(hero->States().GetState(7)->StartTime, 4 * FRAME);
        }

        TEST_F(StateLayerTest, TheNewestCallOnALayerWins)
        {
            // A late stop never removes a pose set after it ...
            hero->States().SetState(State("Charge"), 6, BlendMode::Blend, {.Delay = 8 * FRAME});
            hero->States().Stop(6, 4 * FRAME, 0.25f);
            hero->States().SetState(State("Charge Again"), 6, BlendMode::Blend, {.Delay = 2 * FRAME});
            // In order of their calls the three are due on frames 8, 4 and 2. Charge Again is set
            // on frame 2, the stop on frame 4 is older and leaves it alone, and Charge on frame 8
            // is older still and is dropped.
            Step(8);
            ASSERT_NE(hero->States().GetState(6), nullptr);
            EXPECT_EQ(hero->States().GetState(6)->Name, "Charge Again");

            // ... and a late set never brings back a pose stopped after it.
            hero->States().SetState(State("Block"), 7, BlendMode::Blend, {.Delay = 2 * FRAME});
            // Stops the layer while its set still waits. Four frames run past the set's due time
            // of two, so a set that was merely late would show up here.
            hero->States().Stop(7, 0.0f, 0.0f);
            Step(4);
            EXPECT_TRUE(hero->States().IsAvailable(7));

            hero->States().Stop(6, 2 * FRAME, 0.1f);
            EXPECT_FALSE(hero->States().IsAvailable(6)) << "held until the stop takes effect";
            // The layer is free as soon as the stop takes effect; the fade of 0.1 s, more than six
            // frames, does not hold it.
            Step(2);
            EXPECT_TRUE(hero->States().IsAvailable(6));
            // Operations that lost to a newer call must not linger in the queue either.
            EXPECT_EQ(hero->States().PendingCount(), 0u);
        }

        TEST_F(StateLayerTest, TheSetTaskCompletesOnceTheTransitionInHasPassedOrTheStateEnds)
        {
            Engine::Task guard = hero->States().SetState(State("Guard"), 7, BlendMode::Blend,
                                                         {.Delay = 2 * FRAME, .TransitionIn = 4 * FRAME});
            // Two frames of delay and four of transition make six, so the task is still open after
            // five.
            Step(5);
            EXPECT_FALSE(guard.IsCompleted());
            Step();
            EXPECT_TRUE(guard.IsCompletedSuccessfully());

            Engine::Task instant = hero->States().SetState(State("Idle"), 1, BlendMode::Blend, {});
            EXPECT_TRUE(instant.IsCompleted()) << "no delay and no transition: within the call";

            Engine::Task replaced = hero->States().SetState(State("Lean"), 2, BlendMode::Blend, {.TransitionIn = 1.0f});
            Engine::Task discarded = hero->States().SetState(State("Lean Later"), 3, BlendMode::Blend, {.Delay = 1.0f});
            // Replacing a state in mid-transition and discarding one that still waits must both
            // release whoever awaits them. No frame is stepped, so this happens within the calls.
            hero->States().SetState(State("Crouch"), 2, BlendMode::Blend, {});
            hero->States().Stop(3, 0.0f, 0.0f);
            EXPECT_TRUE(replaced.IsCompleted());
            EXPECT_TRUE(discarded.IsCompleted());
        }

        TEST_F(StateLayerTest, AStateReferenceIsValidOnlyWithSomethingChosenAndACharacter)
        {
            StateReference empty;
            StateReference clip(std::make_unique<StateTypeClip>(std::make_shared<AnimationClip>("Block", 1.0f)));
            StateReference asset = State("Guard");
            EXPECT_FALSE(empty.IsValid(hero));
            // A reference with nothing chosen still has a printable name, so it can be shown
            // without a check.
            EXPECT_EQ(empty.Name(), "(none)");
            EXPECT_TRUE(clip.IsValid(hero));
            EXPECT_EQ(clip.Name(), "Block");
            EXPECT_TRUE(asset.IsValid(hero));
            EXPECT_FALSE(asset.IsValid(nullptr));

            StateReference copy = asset;
            // The two hold separate type objects, so changing one reference's type object cannot
            // alter the other's.
            EXPECT_NE(copy.Type(), asset.Type()) << "copies are deep";
            EXPECT_EQ(copy.Name(), "Guard");
        }
    }
}
