/*
 * Checks the melee Skill asset on two levels. Tests on SkillTest ask a free-standing skill for
 * durations, windows, striker choice, effect rotations and stored form, using tables of cases
 * whose expected values can be worked out by hand. Tests on SkillSceneTest put two characters and
 * an effect template in a stepped scene, call the skill's Run, Stop and On... methods, then read
 * the outcome from the journal, the audio records, the time manager and the gestures. Windows are
 * given as fractions of the attack, so the helpers choose clip values that floats hold exactly
 * where a test compares boundaries with equality.
 */
#include "Tests/Melee/Skill/MeleeFixture.h"

#include "Melee/Runtime/Classes/Sequence/CancelMeleeSequence.h"
#include "Melee/Runtime/Classes/Sequence/MeleeTracks.h"
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/DataAssets/MeleeReaction.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Properties/PropertyGetAssets.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Services/AudioManager.h"
#include "Framework/Services/PoolManager.h"
#include "Framework/Services/RunnerPool.h"
#include "Framework/Services/TimeManager.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Math.h"
#include "Engine/Serialization/SerializationError.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        // Every ordered comparison with it is false, so a guard written as "speed <= 0" would let
        // it through to the division; the duration cases use it to demand zero seconds instead.
        constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

        // Overwrites the first phase clip in place, so the skill must still have its phases track
        // with a clip in it. The strike covers time to time + duration: (0.25, 0.5) gives
        // anticipation up to 0.25, strike up to 0.75 and recovery for the rest.
        void SetPhases(Skill& skill, float time, float duration)
        {
            skill.MeleeSequenceRun().GetTrack<TrackMeleePhases>()->Clips()[0] = ClipMeleePhases(time, duration);
        }

        // Binary-exact windows: phases (0.25, 0.5) keep the time map the identity at even speeds.
        std::unique_ptr<Skill> ExactSkill()
        {
            auto skill = std::make_unique<Skill>();
            SetPhases(*skill, 0.25f, 0.5f);
            RunMeleeSequence& run = skill->MeleeSequenceRun();
            // Cancelling is refused from 0.25 to 0.75, while the two root motion clips below are
            // single instants after which root motion is allowed: position after 0.5, rotation
            // after 0.25. The different starts let a test notice one window being read in place of
            // another.
            run.GetTrack<TrackMeleeCancel>()->Clips()[0] = ClipMeleeCancel(0.25f, 0.5f);
            run.GetTrack<TrackMeleeRootMotionPosition>()->Clips()[0] = ClipMeleeRootMotionPosition(0.5f);
            run.GetTrack<TrackMeleeRootMotionRotation>()->Clips()[0] = ClipMeleeRootMotionRotation(0.25f);
            run.GetTrack<TrackMeleeMotionWarping>()->Clips()[0] = ClipMeleeMotionWarping(0.25f, 0.5f);
            return skill;
        }

        // A skill whose stored sequence lost its tracks.
        std::unique_ptr<Skill> SkillWithoutTracks()
        {
            auto asset = std::make_unique<Skill>();
            // The tracks are emptied in the stored JSON and the result is read back, so the skill
            // under test is one that loading really produces. Track lookups on it find nothing,
            // which makes it unfit for SetPhases.
            nlohmann::json stored = Store(asset);
            stored["m_MeleeSequence"]["m_Sequence"]["m_Tracks"] = nlohmann::json::array();
            return Load<Skill>(stored);
        }

        class SkillTest : public MeleeTest
        {
        };

        TEST_F(SkillTest, DurationsSplitTheClipByThePhasesAndDivideEachBySpeed)
        {
            // The default phases split the clip 30/30/40, so 1.2 s gives 0.36, 0.36 and 0.48 s at
            // speed 1.
            Skill standard;
            standard.SetAnimation(std::make_shared<Characters::AnimationClip>("Slash", 1.2f));
            Skill noClip;
            const std::unique_ptr<Skill> noPhases = SkillWithoutTracks();
            noPhases->SetAnimation(std::make_shared<Characters::AnimationClip>("Slash", 1.2f));

            struct Case
            {
                const Skill* skill;
                // One speed for each phase, in the order anticipation, strike, recovery.
                AttackSpeed speed;
                AttackDuration expected;
            };
            // In the second row 0.36 / 2 = 0.18, 0.36 / 1 = 0.36 and 0.48 / 0.5 = 0.96. Zero,
            // negative and not-a-number speeds give their own phase zero seconds and leave the
            // others alone. In the last row there are no phases to split by, so the whole 1.2 s
            // counts as anticipation and is not divided by its speed of 2.
            const Case cases[] = {
                {&standard, {1.0f, 1.0f, 1.0f}, {0.36f, 0.36f, 0.48f}},
                {&standard, {2.0f, 1.0f, 0.5f}, {0.18f, 0.36f, 0.96f}},
                // A phase without speed takes no time, as it takes no share of the attack.
                {&standard, {1.0f, 0.0f, 1.0f}, {0.36f, 0.0f, 0.48f}},
                {&standard, {-1.0f, 1.0f, NOT_A_NUMBER}, {0.0f, 0.36f, 0.0f}},
                {&noClip, {2.0f, 1.0f, 0.5f}, {0.0f, 0.0f, 0.0f}},
                {noPhases.get(), {2.0f, 1.0f, 0.5f}, {1.2f, 0.0f, 0.0f}},
            };
            for (const Case& c : cases)
            {
                const AttackDuration d = c.skill->GetDuration(c.speed, Common::Args());
                EXPECT_NEAR(d.Anticipation(), c.expected.Anticipation(), 1e-6f);
                EXPECT_NEAR(d.Strike(), c.expected.Strike(), 1e-6f);
                EXPECT_NEAR(d.Recovery(), c.expected.Recovery(), 1e-6f);
                // Dividing by a zero speed would give infinity, and one such phase would spoil the
                // sum that callers use as the length of the attack.
                EXPECT_TRUE(std::isfinite(d.Total()));
            }
        }

        TEST_F(SkillTest, WindowTestsHoldExactlyOnTheirBoundaries)
        {
            const std::unique_ptr<Skill> skill = ExactSkill();
            const AttackSpeed even{1.0f, 1.0f, 1.0f};
            // The same number as FRAME, but here a share of the attack rather than a time in
            // seconds.
            constexpr float STEP = 1.0f / 64.0f;
            struct Case
            {
                float t;
                bool cancel;
                bool position;
                bool rotation;
                // Progress through the warping window from 0 to 1, or -1 where no warping applies.
                // Zero is a real answer, the first instant of the window, so the two must not be
                // confused.
                float warp;
            };
            // The cancel and warping windows include both ends: at 0.25 and 0.75 cancelling is
            // refused and warping answers 0 and 1. Root motion begins strictly after its instant,
            // so position is still false at 0.5. One step into the warping window the progress is
            // (1/64) / 0.5 = 1/32.
            const Case cases[] = {
                {0.0f, true, false, false, -1.0f},
                {0.25f - STEP, true, false, false, -1.0f},
                {0.25f, false, false, false, 0.0f},
                {0.25f + STEP, false, false, true, 1.0f / 32.0f},
                {0.5f, false, false, true, 0.5f},
                {0.5f + STEP, false, true, true, 0.5f + 1.0f / 32.0f},
                {0.75f, false, true, true, 1.0f},
                {0.75f + STEP, true, true, true, -1.0f},
                {1.0f, true, true, true, -1.0f},
            };
            for (const Case& c : cases)
            {
                // Exact equality is fair for the ratios because the times, the window and its
                // length are sums of powers of two, which floats hold without rounding.
                EXPECT_EQ(skill->CanCancel(c.t, even), c.cancel) << c.t;
                EXPECT_EQ(skill->CanUseRootMotionPosition(c.t, even), c.position) << c.t;
                EXPECT_EQ(skill->CanUseRootMotionRotation(c.t, even), c.rotation) << c.t;
                EXPECT_EQ(skill->MotionWarpingRatio(c.t, even, Common::Args()), c.warp) << c.t;
            }

            // Dilated: at speeds (0.5, 1, 1) anticipation takes 0.4 of the attack, so the cancel
            // window and warping start move to the dilated image of 0.25.
            const AttackSpeed slowStart{0.5f, 1.0f, 1.0f};
            // With phases of 0.25, 0.5 and 0.25, the slow anticipation costs 0.25 / 0.5 = 0.5, the
            // total becomes 0.5 + 0.5 + 0.25 = 1.25, and 0.5 / 1.25 = 0.4. The computed s is
            // reused below instead of a literal 0.4, since a last-bit difference would land on the
            // other side of the boundary.
            const float s = skill->MeleeSequenceRun().GetDilated(0.25f, slowStart);
            EXPECT_NEAR(s, 0.4f, 1e-6f);
            // The nearest float below s must still allow cancelling, which pins the edge of the
            // window to a single representable value.
            EXPECT_TRUE(skill->CanCancel(std::nextafter(s, 0.0f), slowStart));
            EXPECT_FALSE(skill->CanCancel(s, slowStart));
            EXPECT_EQ(skill->MotionWarpingRatio(s, slowStart, Common::Args()), 0.0f);
        }

        TEST_F(SkillTest, DefaultWindowsAnswerAsAuthored)
        {
            Skill skill;
            const AttackSpeed even{1.0f, 1.0f, 1.0f};
            // The probes stay clear of the edges of the default cancel window, because decimal
            // fractions such as 0.3 have no exact float and an answer right on the edge would
            // depend on rounding.
            EXPECT_TRUE(skill.CanCancel(0.1f, even));
            EXPECT_FALSE(skill.CanCancel(0.3f, even));
            EXPECT_FALSE(skill.CanCancel(0.69f, even));
            EXPECT_TRUE(skill.CanCancel(0.75f, even));
            EXPECT_EQ(skill.MotionWarpingRatio(0.0f, even, Common::Args()), 0.0f);
            // The default warping window runs from 0 to 0.3, so 0.15 lies halfway, and 0.31 on the
            // next line is already past its end.
            EXPECT_NEAR(skill.MotionWarpingRatio(0.15f, even, Common::Args()), 0.5f, 1e-5f);
            EXPECT_EQ(skill.MotionWarpingRatio(0.31f, even, Common::Args()), -1.0f);

            // Without the clips there is no window: cancel and root motion always, no warping.
            const std::unique_ptr<Skill> bare = SkillWithoutTracks();
            EXPECT_TRUE(bare->CanCancel(0.5f, even));
            EXPECT_TRUE(bare->CanUseRootMotionPosition(0.0f, even));
            EXPECT_TRUE(bare->CanUseRootMotionRotation(0.0f, even));
            EXPECT_EQ(bare->MotionWarpingRatio(0.0f, even, Common::Args()), -1.0f);
            // Callers get null rather than an empty clip when the track is missing, so they have
            // to test for it.
            EXPECT_EQ(bare->GetMotionWarp(), nullptr);
        }

        TEST_F(SkillTest, MotionWarpingFollowsItsConditionsOnEveryCallAndAnInstantWindowIsComplete)
        {
            const std::unique_ptr<Skill> skill = ExactSkill();
            const AttackSpeed even{1.0f, 1.0f, 1.0f};
            // The condition keeps the address of this local, so changing the value later changes
            // its answer without touching the clip. A ratio that cached the first answer would
            // fail once it turns true.
            bool answer = false;
            ClipMeleeMotionWarping warp(0.25f, 0.5f);
            warp.Conditions().Add(std::make_unique<AnswerCondition>(&answer));
            skill->MeleeSequenceRun().GetTrack<TrackMeleeMotionWarping>()->Clips()[0] = std::move(warp);
            // Start, middle and end are all tried, since a failing condition has to close the
            // whole window, including the ends that otherwise answer 0 and 1.
            for (float t : {0.25f, 0.5f, 0.75f}) EXPECT_EQ(skill->MotionWarpingRatio(t, even, Common::Args()), -1.0f);
            answer = true;
            EXPECT_EQ(skill->MotionWarpingRatio(0.5f, even, Common::Args()), 0.5f);
            // The clip is there whatever its conditions say.
            EXPECT_NE(skill->GetMotionWarp(), nullptr);

            // A window of no length has no 0/0 progress: it is complete at its one instant.
            skill->MeleeSequenceRun().GetTrack<TrackMeleeMotionWarping>()->Clips()[0] = ClipMeleeMotionWarping(0.5f);
            // Dividing progress by length would be 0 / 0 here, and a not-a-number ratio would
            // spread into any position computed from it. The neighbours one step away must still
            // answer -1, so the instant does not widen into a window.
            EXPECT_EQ(skill->MotionWarpingRatio(0.5f, even, Common::Args()), 1.0f);
            EXPECT_EQ(skill->MotionWarpingRatio(0.5f - 1.0f / 64.0f, even, Common::Args()), -1.0f);
            EXPECT_EQ(skill->MotionWarpingRatio(0.5f + 1.0f / 64.0f, even, Common::Args()), -1.0f);
            // So is a window squeezed to nothing by a strike without speed.
            skill->MeleeSequenceRun().GetTrack<TrackMeleeMotionWarping>()->Clips()[0] = ClipMeleeMotionWarping(0.25f, 0.5f);
            const AttackSpeed noStrike{1.0f, 0.0f, 1.0f};
            // The strike takes no time, so 0.25 and 0.75 both land on 0.25 / (0.25 + 0.25) = 0.5
            // and the window's two ends coincide.
            const float s = skill->MeleeSequenceRun().GetDilated(0.25f, noStrike);
            EXPECT_EQ(skill->MotionWarpingRatio(s, noStrike, Common::Args()), 1.0f);
        }

        TEST_F(SkillTest, StrikersAreChosenAllNoneOrByIdentifier)
        {
            struct Case
            {
                MeleeStrikers use;
                const char* id;
                const char* striker;
                bool expected;
            };
            // The None row uses an identifier that does match, to show that the match is ignored.
            // The last row changes the identifier, to show that the comparison uses the set value
            // and not the default "striker-id".
            const Case cases[] = {
                {MeleeStrikers::All, "striker-id", "blade", true},
                {MeleeStrikers::None, "striker-id", "striker-id", false},
                {MeleeStrikers::ById, "striker-id", "striker-id", true},
                {MeleeStrikers::ById, "striker-id", "blade", false},
                {MeleeStrikers::ById, "blade", "blade", true},
            };
            for (const Case& c : cases)
            {
                SkillStrike strike;
                strike.SetUseStrikers(c.use);
                strike.SetId(c.id);
                EXPECT_EQ(strike.UseStriker(Engine::IdString(c.striker)), c.expected) << c.id << " " << c.striker;
            }
            SkillStrike broken;
            // A number outside the enumerators must throw rather than quietly count as one of the
            // known choices.
            broken.SetUseStrikers(static_cast<MeleeStrikers>(7));
            EXPECT_THROW(broken.UseStriker(Engine::IdString("striker-id")), Engine::ArgumentOutOfRange);
        }

        TEST_F(SkillTest, EffectRotationsLookBackAlongTheBlowWithRightAsUpForVerticalBlows)
        {
            using Engine::Math::Rotate;
            struct Case
            {
                Engine::Vector3 direction;
                Engine::Vector3 forward;
                Engine::Vector3 up;
            };
            // Forward is the blow's direction reversed and brought to unit length, which is why a
            // blow of length 3 expects the same axes as one of length 1.
            const Case cases[] = {
                {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}},
                {{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
                // A downward blow: the effect faces up, and world up cannot be its up axis.
                {{0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                {{0.0f, -3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                {{0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
            };
            for (const Case& c : cases)
            {
                const Engine::Quaternion q = SkillEffects::GetRotation(c.direction);
                // Two axes are compared because forward alone leaves the roll about it open;
                // together they fix the rotation. Comparing axes also avoids the sign question, as
                // q and -q are the same rotation.
                const Engine::Vector3 forward = Rotate(q, Engine::Math::Forward());
                const Engine::Vector3 up = Rotate(q, Engine::Math::Up());
                for (int axis = 0; axis < 3; ++axis)
                {
                    EXPECT_NEAR(forward[axis], c.forward[axis], 1e-5f) << c.direction.y;
                    EXPECT_NEAR(up[axis], c.up[axis], 1e-5f) << c.direction.y;
                }
            }
            // A zero vector cannot be normalised, so a blow without direction gets no turn at all.
            EXPECT_EQ(SkillEffects::GetRotation(Engine::Math::Zero()), Engine::Math::Identity());
        }

        // Adds a scene cast to the skill tests: hero usually attacks, foe is the target, and spark
        // is the template for the hit effect. The skill writes its instruction notes into the
        // journal of the base fixture.
        class SkillSceneTest : public SkillTest
        {
        protected:
            void SetUp() override
            {
                hero = &MakeCharacter("Hero");
                foe = &MakeCharacter("Foe");
                spark = &scene.CreateGameObject("Spark");
                // The template stays inactive so that an active spark in the scene can only be a
                // copy that a hit brought out.
                spark->SetActive(false);
                skill.SetAnimation(std::make_shared<Characters::AnimationClip>("Slash", 1.0f));
                SkillEffects& effects = skill.MutableEffects();
                // Each event gets a clip name of its own, so the name of the latest record tells
                // which handler played it.
                effects.SetSoundUse(Common::GetAudioClip::Create(std::make_shared<Common::AudioClip>("Whoosh")));
                effects.SetSoundStrike(Common::GetAudioClip::Create(std::make_shared<Common::AudioClip>("Swing")));
                effects.SetSoundHit(Common::GetAudioClip::Create(std::make_shared<Common::AudioClip>("Thud")));
                effects.SetSoundBlocked(Common::GetAudioClip::Create(std::make_shared<Common::AudioClip>("Clang")));
                effects.SetSoundParried(Common::GetAudioClip::Create(std::make_shared<Common::AudioClip>("Ring")));
                effects.SetHitEffect(Common::GetGameObjectInstance::Create(spark));
                skill.MutableOnStart().Add(std::make_unique<NoteInstruction>(&journal, "start"));
                skill.MutableOnFinish().Add(std::make_unique<NoteInstruction>(&journal, "finish"));
                skill.MutableOnHit().Add(std::make_unique<NoteInstruction>(&journal, "hit"));
            }

            // Clip names in the order they were recorded, so back() is the latest sound. The run
            // test compares the whole list, which holds only if nothing played before it in that
            // test.
            std::vector<std::string> Sounds() const
            {
                std::vector<std::string> clips;
                for (const auto& record : Common::AudioManager::Instance().Records()) clips.push_back(record.Clip);
                return clips;
            }

            // The pooled copy of the spark that is out, or null.
            Engine::GameObject* SparkOut() const
            {
                // The template is excluded by address and copies are found by name, since a copy's
                // name contains "Spark". Only active roots count, so a copy that has been switched
                // off is not found again.
                for (Engine::GameObject* root : scene.Roots())
                    if (root != spark && root->ActiveSelf() && root->Name().find("Spark") != std::string::npos) return root;
                return nullptr;
            }

            // These three point at objects that belong to the scene; the test must not delete
            // them.
            Characters::Character* hero = nullptr;
            Characters::Character* foe = nullptr;
            Engine::GameObject* spark = nullptr;
            Skill skill;
        };

        TEST_F(SkillSceneTest, AHitPausesTheGameOnItsLayerThenPlaysSoundEffectAndInstructions)
        {
            for (bool pause : {true, false})
            {
                // Puts the layer back to normal speed before each pass. The second pass expects no
                // layer, and the pause left by the first would otherwise still be there.
                Common::TimeManager::Instance().SetTimeScale({1.0f, 0.0f, 0.0f}, Skill::LAYER_TIME_SCALE);
                journal.clear();
                skill.MutableEffects().SetHitPause(pause, 0.05f, 0.1f, 0.1f);
                const Engine::Vector3 point{1.0f, 2.0f, 3.0f};
                // The point is three different numbers so that swapped axes would show, and the
                // direction is straight down, where world up cannot serve as the effect's up axis.
                skill.OnHit(ArgsOf(*hero, *foe), point, Engine::Math::Down());

                EXPECT_EQ(Common::TimeManager::Instance().HasLayer(Skill::LAYER_TIME_SCALE), pause);
                EXPECT_EQ(Sounds().back(), "Thud");
                EXPECT_EQ(journal, std::vector<std::string>{"hit(Hero,Foe)"});
                Engine::GameObject* out = SparkOut();
                // Stops the test here if no copy came out, because the lines below dereference it.
                ASSERT_NE(out, nullptr);
                EXPECT_EQ(out->GetTransform().Position(), point);
                // Turned by the blow's world direction: a downward blow leaves the effect facing up.
                const Engine::Vector3 facing = Engine::Math::Rotate(out->GetTransform().Rotation(), Engine::Math::Forward());
                EXPECT_NEAR(facing.y, 1.0f, 1e-5f);
                // Retires this copy so that the next pass's SparkOut cannot pick it up in place of
                // the one that pass brings out.
                out->SetActive(false);
            }
        }

        TEST_F(SkillSceneTest, SoundsPlayOnUnscaledTimeOrTheCastersClock)
        {
            // Only the hero leaves the default clock, so the rows can tell a sound that follows
            // its caster from one with a fixed time mode.
            hero->SetTimeMode(Engine::TimeMode::UnscaledTime);
            struct Case
            {
                SkillEffects::SkillTimeMode mode;
                Common::Args args;
                Engine::TimeMode expected;
            };
            // The first row keeps unscaled time although the foe runs on game time. The last two
            // have a caster without a character component and no caster at all; both fall back to
            // game time instead of failing.
            const Case cases[] = {
                {SkillEffects::SkillTimeMode::Unscaled, Common::Args(&foe->GetGameObject()), Engine::TimeMode::UnscaledTime},
                {SkillEffects::SkillTimeMode::CasterTime, Common::Args(&hero->GetGameObject()), Engine::TimeMode::UnscaledTime},
                {SkillEffects::SkillTimeMode::CasterTime, Common::Args(&foe->GetGameObject()), Engine::TimeMode::GameTime},
                {SkillEffects::SkillTimeMode::CasterTime, Common::Args(spark), Engine::TimeMode::GameTime},
                {SkillEffects::SkillTimeMode::CasterTime, Common::Args(), Engine::TimeMode::GameTime},
            };
            for (const Case& c : cases)
            {
                skill.MutableEffects().SetTimeScale(c.mode);
                skill.OnStrike(c.args);
                const Common::AudioRecord& record = Common::AudioManager::Instance().Records().back();
                EXPECT_EQ(record.Clip, "Swing");
                EXPECT_EQ(record.TimeMode, c.expected);
                EXPECT_EQ(record.SpatialBlend, 1.0f);
                // The pitch is checked as a range, 0.9 to 1.1, because the skill does not promise
                // one exact value.
                EXPECT_GE(record.Pitch, 0.9f);
                EXPECT_LE(record.Pitch, 1.1f);
            }
            skill.OnBlocked(ArgsOf(*hero, *foe), {});
            EXPECT_EQ(Sounds().back(), "Clang");
        }

        TEST_F(SkillSceneTest, RunStartsGestureSequenceAndSoundAndStopEndsThemThroughTheFlag)
        {
            // Three different speeds make it visible which one the gesture starts with.
            skill.SetSpeeds(0.5, 1.0, 2.0);
            const Common::Args args = ArgsOf(*hero, *foe);
            const AttackSpeed speed = skill.GetSpeed(args);
            // The one link between Run and Stop: the same flag goes to both, and the running
            // sequence watches it. Passing a different flag to Stop would leave the sequence
            // running.
            auto cancel = std::make_shared<CancelMeleeSequence>();
            skill.Run(*hero, skill.Animation()->Length(), speed, cancel, args);

            EXPECT_EQ(journal, std::vector<std::string>{"start(Hero,Foe)"});
            EXPECT_EQ(Sounds(), std::vector<std::string>{"Whoosh"});
            const Characters::Gesture* gesture = hero->Gestures().Find(skill.Animation().get());
            ASSERT_NE(gesture, nullptr);
            // The gesture starts at the anticipation speed, 0.5, and its duration stays the clip's
            // own 1 s, not stretched by that speed.
            EXPECT_EQ(gesture->Settings.Speed, 0.5f);
            EXPECT_EQ(gesture->Settings.Duration, 1.0f);
            // The skill keeps its default motion of None, so the gesture must not move the
            // character.
            EXPECT_FALSE(gesture->Settings.RootMotion);
            auto& pool = *skill.MeleeSequenceRun().Template()->GetComponent<Common::RunnerPool>();
            // One runner is out of the pool while the sequence plays; the count going back to zero
            // shows that it was returned.
            EXPECT_EQ(pool.BusyCount(), 1u);

            // Four frames are 1/16 s, far short of the 0.3 / 0.5 = 0.6 s that anticipation lasts,
            // so Stop interrupts an attack that is still under way.
            Step(4);
            skill.Stop(*hero, cancel, args);
            EXPECT_TRUE(cancel->IsCancelled());
            // The finish instructions have run by the time Stop returns, whereas the sequence and
            // the gesture are only looked at after another frame.
            EXPECT_EQ(journal.back(), "finish(Hero,Foe)");
            Step();
            EXPECT_EQ(pool.BusyCount(), 0u);
            EXPECT_FALSE(hero->Gestures().IsPlaying(skill.Animation().get()));
        }

        TEST_F(SkillSceneTest, AParryStaggersTheAttackerWithTheFirstParriedReactionAmongItsWeapons)
        {
            // The weapon without a parried reaction is equipped first, so the search has to go
            // past it to find the second one's.
            auto plain = std::make_shared<MeleeWeapon>();
            plain->SetId("plain");
            auto guarded = std::make_shared<MeleeWeapon>();
            guarded->SetId("guarded");
            auto reaction = std::make_shared<MeleeReaction>();
            reaction->SetAnimation(std::make_shared<Characters::AnimationClip>("Stagger", 0.5f));
            guarded->SetParriedReaction(reaction);
            hero->Combat().Equip(plain, nullptr, Common::Args(&hero->GetGameObject()));
            hero->Combat().Equip(guarded, nullptr, Common::Args(&hero->GetGameObject()));

            // Self is the attacker whose blow was parried, so the stagger belongs to the hero and
            // not to the foe who parried.
            skill.OnParried(ArgsOf(*hero, *foe), {Engine::Math::Forward(), 1.0f});
            EXPECT_EQ(Sounds().back(), "Ring");
            // GetStance does not create a stance, as the foe's null below shows, and nothing here
            // asked for one earlier. Finding one means the parry itself brought it about.
            const MeleeStance* stance = hero->Combat().GetStance<MeleeStance>();
            ASSERT_NE(stance, nullptr);
            EXPECT_EQ(stance->CurrentPhase(), MeleePhase::Reaction);
            EXPECT_TRUE(hero->Gestures().IsPlaying(reaction->Animation().get()));

            // An attacker whose weapons bring no parried reaction is not staggered.
            skill.OnParried(ArgsOf(*foe, *hero), {});
            EXPECT_EQ(foe->Combat().GetStance<MeleeStance>(), nullptr);
        }

        TEST_F(SkillTest, StoresEveryFieldWithItsDefaultAndReadsBackWhatWasStored)
        {
            auto asset = std::make_unique<Skill>();
            const nlohmann::json stored = Store(asset);
            EXPECT_EQ(stored["$type"], "Skill");
            const std::vector<std::string> fields = {
                "m_Title", "m_Description", "m_Icon", "m_Color", "m_Charge", "m_Strike", "m_Trail", "m_Effects",
                "m_Animation", "m_Mask", "m_Motion", "m_SyncReaction", "m_Gravity", "m_TransitionIn", "m_TransitionOut",
                "m_MeleeSequence", "m_SpeedAnticipation", "m_SpeedStrike", "m_SpeedRecovery", "m_CanBlock", "m_CanParry",
                "m_PoiseArmor", "m_PoiseDamage", "m_Power", "m_OnStart", "m_OnFinish", "m_CanHit", "m_OnHit",
                "EditorModelPath"};
            for (const std::string& field : fields) EXPECT_TRUE(stored.contains(field)) << field;
            // The extra entry is "$type". Together with the loop above, the size shows that no
            // field is stored beyond those listed, so a new field has to be added here too.
            EXPECT_EQ(stored.size(), fields.size() + 1);

            EXPECT_EQ(stored["m_Motion"], "None");
            EXPECT_EQ(stored["m_Gravity"], 1.0);
            // Compared as a double: a float 0.1 widened to double would be about 0.1000000015 and
            // fail, so the file has to hold the short decimal.
            EXPECT_EQ(stored["m_TransitionIn"], 0.1);
            EXPECT_EQ(stored["m_TransitionOut"], 0.25);
            EXPECT_EQ(stored["m_Charge"]["m_Layer"], 6);
            EXPECT_EQ(stored["m_Strike"]["m_Direction"], "Forward");
            EXPECT_EQ(stored["m_Strike"]["m_Predictions"], 1);
            EXPECT_EQ(stored["m_Strike"]["m_UseStrikers"], "All");
            EXPECT_EQ(stored["m_Strike"]["m_Id"], "striker-id");
            // The whole object is compared, so an added or renamed entry inside the trail fails as
            // well. Disabled options still store their value.
            EXPECT_EQ(stored["m_Trail"], (nlohmann::json{{"m_IsActive", true},
                                                          {"m_Length", {{"m_IsEnabled", false}, {"m_Value", 2.0}}},
                                                          {"m_Quads", {{"m_IsEnabled", false}, {"m_Value", 32}}},
                                                          {"m_Material", {{"m_IsEnabled", false}, {"m_Value", nullptr}}}}));
            EXPECT_EQ(stored["m_Effects"]["m_HitPause"], true);
            EXPECT_EQ(stored["m_Effects"]["m_HitPauseTimeScale"], 0.05);
            EXPECT_EQ(stored["m_Effects"]["m_TimeScale"], "Unscaled");
            EXPECT_EQ(stored["m_Title"]["m_Property"]["$type"], "GetStringString");
            EXPECT_EQ(stored["m_Description"]["m_Property"]["$type"], "GetStringTextArea");
            for (const char* speed : {"m_SpeedAnticipation", "m_SpeedStrike", "m_SpeedRecovery", "m_PoiseArmor", "m_Power"})
                EXPECT_EQ(stored[speed]["m_Property"]["m_Value"], 1.0) << speed;
            EXPECT_EQ(stored["m_MeleeSequence"]["m_Sequence"]["m_Tracks"].size(), 6u);

            // The changes cover different kinds of stored value: enum names, plain numbers, a
            // number inside a property, an optional that is switched on and a string.
            nlohmann::json changed = stored;
            changed["m_Motion"] = "MotionWarp";
            changed["m_Gravity"] = 0.5;
            changed["m_Strike"]["m_Direction"] = "Downwards";
            changed["m_Trail"]["m_Quads"] = {{"m_IsEnabled", true}, {"m_Value", 16}};
            changed["m_Effects"]["m_TimeScale"] = "CasterTime";
            changed["m_SpeedStrike"]["m_Property"]["m_Value"] = 2.0;
            changed["EditorModelPath"] = "Models/Knight";
            std::unique_ptr<Skill> read = Load<Skill>(changed);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->Motion(), MeleeMotion::MotionWarp);
            EXPECT_EQ(read->Gravity(), 0.5f);
            EXPECT_EQ(read->Strike().Direction(), MeleeDirection::Downwards);
            EXPECT_TRUE(read->Trail().HasQuads());
            EXPECT_EQ(read->Trail().Quads(), 16);
            EXPECT_FALSE(read->Effects().UseUnscaledTime());
            // Only the strike speed was changed, so the other two must come back as their defaults
            // of 1.
            EXPECT_EQ(read->GetSpeed(Common::Args()), AttackSpeed(1.0f, 2.0f, 1.0f));
            EXPECT_EQ(read->EditorModelPath(), "Models/Knight");
            // Storing the loaded skill again must give the same JSON, which also covers the fields
            // without an accessor check above.
            EXPECT_EQ(Store(read), changed);
        }

        TEST_F(SkillTest, BadStoredValuesNameTheFileAndTheField)
        {
            auto asset = std::make_unique<Skill>();
            const nlohmann::json stored = Store(asset);
            struct Case
            {
                const char* field;
                nlohmann::json value;
            };
            // Three ways to be wrong: an enum name that does not exist, a null where a property is
            // needed, and text where a number belongs.
            const Case cases[] = {
                {"m_Motion", "Teleport"},
                {"m_Power", {{"m_Property", nullptr}}},
                {"m_TransitionIn", "fast"},
            };
            for (const Case& c : cases)
            {
                // Each case starts from a fresh valid copy, so the one damaged field is the only
                // possible cause of the error.
                nlohmann::json broken = stored;
                broken[c.field] = c.value;
                try
                {
                    (void)Load<Skill>(broken, "Skills/Broken.json");
                    // Reached only if loading did not throw. The failure is not fatal, so the
                    // remaining cases still run.
                    ADD_FAILURE() << c.field << " loaded";
                }
                catch (const Engine::SerializationError& error)
                {
                    const std::string text = error.what();
                    // Someone with a broken asset needs both names to find the mistake, so the
                    // message must carry the file passed to Load as well as the field.
                    EXPECT_NE(text.find("Skills/Broken.json"), std::string::npos) << text;
                    EXPECT_NE(text.find(c.field), std::string::npos) << text;
                }
            }
        }

        TEST_F(SkillTest, AStoredGravityOutsideItsRangeLoadsAndActsClamped)
        {
            auto asset = std::make_unique<Skill>();
            const nlohmann::json stored = Store(asset);
            // Stored value and the gravity that results: 1.5 is held to 1, -0.5 to 0, and 0.25
            // lies inside 0 to 1 and stays as it is.
            const std::pair<double, float> cases[] = {{1.5, 1.0f}, {-0.5, 0.0f}, {0.25, 0.25f}};
            for (const auto& [value, acts] : cases)
            {
                nlohmann::json changed = stored;
                changed["m_Gravity"] = value;
                std::unique_ptr<Skill> read = Load<Skill>(changed);
                ASSERT_NE(read, nullptr) << value;
                EXPECT_EQ(read->Gravity(), acts) << value;
            }
        }
    }
}
