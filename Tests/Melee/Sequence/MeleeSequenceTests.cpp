/*
 * Tests the melee attack sequence as data and then in play. The first group checks its tracks, how
 * loading clamps them, and the time map that stretches the phases by their speeds. The second
 * group runs the sequence through RunMeleeSequence, which plays a pooled copy on a runner object
 * and returns a task, while the tests advance time by frames. Test nodes write to a shared journal
 * or throw, which makes the timing and the endings visible. Those nodes must be registered before
 * a run, because the copies are loaded by class name.
 */
#include "Tests/Melee/Skill/MeleeFixture.h"

#include "Melee/Runtime/Classes/Sequence/CancelMeleeSequence.h"
#include "Melee/Runtime/Classes/Sequence/MeleeSequence.h"
#include "Melee/Runtime/Classes/Sequence/MeleeTracks.h"
#include "Melee/Runtime/Classes/Sequence/RunMeleeSequence.h"

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Sequences/TrackInstructions.h"
#include "Framework/Services/RunnerPool.h"
#include "Framework/VisualScripting/Instruction.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/SerializationError.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Engine/Time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        // Runner copies are made through serialization, so the nodes a run plays are registered and
        // note into a journal every copy shares.
        std::vector<std::string>& RunJournal()
        {
            // Lives as long as the process, so notes from one test stay until the next fixture
            // clears them.
            static std::vector<std::string> journal;
            return journal;
        }

        // Notes "<label>@<frame>" when the run reaches it.
        class InstructionMeleeTestNote : public VisualScripting::Instruction
        {
        public:
            // Needed for loading, where the node is made empty and Serialize then fills in its
            // label.
            InstructionMeleeTestNote() = default;
            explicit InstructionMeleeTestNote(std::string label) : m_Label(std::move(label)) {}

            Engine::Task Run(Common::Args) override
            {
                // The frame number is part of the note, so one comparison checks what ran, in
                // which order and on which frame.
                RunJournal().push_back(m_Label + "@" + std::to_string(Engine::Time::FrameCount()));
                return Completed();
            }
            void Serialize(Engine::Archive& ar) override
            {
                Instruction::Serialize(ar);
                // Without this line a pooled copy would lose its label and note only the frame.
                ar("m_Label", m_Label);
            }

        private:
            std::string m_Label;
        };

        // A point that fails the run when reached.
        class ClipMeleeTestFault : public Common::Clip
        {
        protected:
            // Thrown out of the clip on purpose: the run has to turn it into a faulted task and
            // still give its runner back.
            void OnStart(const Common::SequenceRun&) override { throw std::runtime_error("clip failed"); }
        };

        class TrackMeleeTestFault : public Common::TTrack<ClipMeleeTestFault>
        {
        public:
            // Comes with one clip already in place, so adding the track to a sequence is enough to
            // make its run fail.
            TrackMeleeTestFault() { m_Clips.emplace_back(); }
        };

        // Each node is registered under the base it is stored through, with its class name as the
        // key. The fixture calls this for every test, so repeated registration has to be accepted.
        void RegisterTestNodes()
        {
            auto& types = Engine::TypeRegistry::Instance();
            types.Register<InstructionMeleeTestNote, VisualScripting::Instruction>("InstructionMeleeTestNote");
            types.Register<TrackMeleeTestFault, Common::Track>("TrackMeleeTestFault");
        }

        // Takes the start and length of the strike as shares of the whole; what lies before is
        // anticipation and what follows is recovery. The sequence must still have its phases track
        // with a clip in it, so this cannot be used on the result of WithoutPhases.
        void SetPhases(MeleeSequence& sequence, float time, float duration)
        {
            sequence.GetTrack<TrackMeleePhases>()->Clips()[0] = ClipMeleePhases(time, duration);
        }

        // A sequence without a phases track, as stored data may have it.
        std::unique_ptr<MeleeSequence> WithoutPhases()
        {
            auto sequence = std::make_unique<MeleeSequence>();
            nlohmann::json stored = Engine::ToJson(*sequence);
            // The phases track is stored first. Removing it moves the others down by one, so the
            // track index constants no longer fit the sequence returned here.
            stored["m_Tracks"].erase(0);
            Engine::FromJson(stored, *sequence, "Test.json");
            return sequence;
        }

        // Every ordered comparison with this value is false, so a guard that only looks for speeds
        // at or below zero would let it through.
        constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

        class MeleeSequenceTest : public MeleeTest
        {
        protected:
            // The journal is emptied before each test, since it would otherwise still hold the
            // notes of earlier runs.
            MeleeSequenceTest()
            {
                RegisterTestNodes();
                RunJournal().clear();
            }
        };

        TEST_F(MeleeSequenceTest, HoldsSixTracksInIndexOrderEachWithItsDefaultClip)
        {
            MeleeSequence sequence;
            // The count is asserted before the tracks are fetched by index.
            ASSERT_EQ(sequence.TrackCount(), 6u);
            // Each cast checks position and class together: a track of another class at that index
            // gives null, and the combined assert below stops the test before any of them is used.
            auto* phases = dynamic_cast<TrackMeleePhases*>(sequence.GetTrack(MeleeSequence::TRACK_PHASES));
            auto* cancel = dynamic_cast<TrackMeleeCancel*>(sequence.GetTrack(MeleeSequence::TRACK_CANCEL));
            auto* position = dynamic_cast<TrackMeleeRootMotionPosition*>(sequence.GetTrack(MeleeSequence::TRACK_ROOT_MOTION_POSITION));
            auto* rotation = dynamic_cast<TrackMeleeRootMotionRotation*>(sequence.GetTrack(MeleeSequence::TRACK_ROOT_MOTION_ROTATION));
            auto* warping = dynamic_cast<TrackMeleeMotionWarping*>(sequence.GetTrack(MeleeSequence::TRACK_MOTION_WARPING));
            auto* instructions = dynamic_cast<Common::TrackInstructions*>(sequence.GetTrack(MeleeSequence::TRACK_INSTRUCTIONS));
            ASSERT_TRUE(phases && cancel && position && rotation && warping && instructions);

            struct Case
            {
                const Common::Track* track;
                float time;
                float duration;
            };
            // The strike starts at 0.3 and lasts 0.3, which leaves 0.4 for recovery. The two root
            // motion clips have no duration and are points in time. The values are compared
            // exactly, so the odd last digit of the cancel time matters.
            const Case cases[] = {
                {phases, 0.3f, 0.3f},   {cancel, 0.20000002f, 0.5f}, {position, 0.3f, 0.0f},
                {rotation, 0.3f, 0.0f}, {warping, 0.0f, 0.3f},
            };
            for (const Case& c : cases)
            {
                ASSERT_EQ(c.track->ClipCount(), 1u);
                EXPECT_EQ(c.track->GetClip(0)->Time(), c.time);
                EXPECT_EQ(c.track->GetClip(0)->Duration(), c.duration);
            }
            // Instructions have no default clip, which is why that track is not in the table.
            EXPECT_EQ(instructions->ClipCount(), 0u);
            // One step above the float nearest 0.2, as authored data holds it.
            EXPECT_EQ(cancel->GetClip(0)->Time(), std::nextafter(0.2f, 1.0f));
        }

        TEST_F(MeleeSequenceTest, StoresItsTracksByClassAndReadsThemBackAsTheyWere)
        {
            MeleeSequence sequence;
            SetPhases(sequence, 0.25f, 0.5f);
            const nlohmann::json stored = Engine::ToJson(sequence);
            // The order matters as much as the names, since tracks are fetched by index after
            // loading.
            const std::vector<std::string> types = {"TrackMeleePhases", "TrackMeleeCancel", "TrackMeleeRootMotionPosition",
                                                    "TrackMeleeRootMotionRotation", "TrackMeleeMotionWarping",
                                                    "TrackInstructions"};
            ASSERT_EQ(stored["m_Tracks"].size(), types.size());
            for (size_t i = 0; i < types.size(); ++i) EXPECT_EQ(stored["m_Tracks"][i]["$type"], types[i]);
            // Entry 4 is the motion warping track, whose clip holds nested properties and so tests
            // more than plain numbers.
            const nlohmann::json& warp = stored["m_Tracks"][4]["m_Clips"][0];
            EXPECT_EQ(warp["m_Easing"], "QuadInOut");
            EXPECT_EQ(warp["m_Self"]["m_Property"]["$type"], "GetLocationMeleeSelfToTarget");
            EXPECT_TRUE(warp["m_Target"].is_null());

            MeleeSequence read;
            Engine::FromJson(stored, read, "Test.json");
            // Saving the loaded copy must give the same JSON, which covers every stored field
            // without naming them.
            EXPECT_EQ(Engine::ToJson(read), stored);
            // Recovery is not stored but follows from the rest: 1 - 0.25 - 0.5 = 0.25.
            EXPECT_EQ(read.GetPhasesRatios(), AttackRatio(0.25f, 0.5f, 0.25f));
        }

        TEST_F(MeleeSequenceTest, LoadingClampsClipsAndKeepsAStrikeOfAtLeastOneHundredth)
        {
            struct Case
            {
                size_t track;
                float time;
                float duration;
                float loadedTime;
                float loadedDuration;
            };
            // A cancel clip at 0.75 with length 0.5 would pass the end, so its length is cut to
            // 0.25. A phases clip at 1.5 is moved to 1, which leaves no room, yet its strike keeps
            // 0.01. The minimum belongs to the strike alone: the last cancel row keeps a length of
            // 0.
            const Case cases[] = {
                {MeleeSequence::TRACK_PHASES, 0.5f, 0.0f, 0.5f, 0.01f},
                {MeleeSequence::TRACK_PHASES, 1.5f, 0.25f, 1.0f, 0.01f},
                {MeleeSequence::TRACK_CANCEL, 0.75f, 0.5f, 0.75f, 0.25f},
                {MeleeSequence::TRACK_CANCEL, -0.5f, 0.0f, 0.0f, 0.0f},
            };
            for (const Case& c : cases)
            {
                MeleeSequence sequence;
                nlohmann::json stored = Engine::ToJson(sequence);
                // The values are changed in the JSON and not on the clip, because it is loading
                // that has to clamp them.
                stored["m_Tracks"][c.track]["m_Clips"][0]["m_Time"] = c.time;
                stored["m_Tracks"][c.track]["m_Clips"][0]["m_Duration"] = c.duration;
                Engine::FromJson(stored, sequence, "Test.json");
                const Common::Clip* clip = sequence.GetTrack(c.track)->GetClip(0);
                EXPECT_EQ(clip->Time(), c.loadedTime) << c.track << " " << c.time;
                EXPECT_EQ(clip->Duration(), c.loadedDuration) << c.track << " " << c.time;
            }
        }

        TEST_F(MeleeSequenceTest, LoadingAnUnknownTrackClassNamesTheFileAndField)
        {
            MeleeSequence sequence;
            nlohmann::json stored = Engine::ToJson(sequence);
            stored["m_Tracks"][1]["$type"] = "TrackMeleeNothing";
            try
            {
                Engine::FromJson(stored, sequence, "Skills/Broken.json");
                // Reached only if loading did not throw. An exception of any other type passes the
                // handler below and fails the test as well.
                FAIL() << "an unknown track class loaded";
            }
            catch (const Engine::SerializationError& error)
            {
                const std::string text = error.what();
                EXPECT_NE(text.find("Skills/Broken.json"), std::string::npos) << text;
                // The path points at the entry in the stored data, so an author can find the bad
                // track among several.
                EXPECT_NE(text.find("/m_Tracks/1"), std::string::npos) << text;
            }
        }

        TEST_F(MeleeSequenceTest, DilatedRatiosGiveSlowerPhasesALargerShareAndUnspeedyPhasesNone)
        {
            struct Case
            {
                AttackSpeed speed;
                AttackRatio expected;
            };
            // Each share is divided by its speed, and the results are scaled to add up to 1.
            // Speeds (2, 1, 1) turn 0.3, 0.3, 0.4 into 0.15, 0.3, 0.4 with sum 0.85. A phase whose
            // speed is zero, negative or not a number drops out, leaving a sum of 0.7. If all drop
            // out, every share is 0 and nothing is divided by zero.
            const Case cases[] = {
                {{1.0f, 1.0f, 1.0f}, {0.3f, 0.3f, 0.4f}},
                {{2.0f, 1.0f, 1.0f}, {0.15f / 0.85f, 0.3f / 0.85f, 0.4f / 0.85f}},
                {{1.0f, 0.0f, 1.0f}, {0.3f / 0.7f, 0.0f, 0.4f / 0.7f}},
                {{1.0f, -1.0f, 1.0f}, {0.3f / 0.7f, 0.0f, 0.4f / 0.7f}},
                {{1.0f, NOT_A_NUMBER, 1.0f}, {0.3f / 0.7f, 0.0f, 0.4f / 0.7f}},
                {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                {{NOT_A_NUMBER, -2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
            };
            MeleeSequence sequence;
            for (const Case& c : cases)
            {
                const AttackRatio ratio = sequence.GetPhasesDilatedRatios(c.speed);
                EXPECT_NEAR(ratio.Anticipation(), c.expected.Anticipation(), 1e-6f);
                EXPECT_NEAR(ratio.Strike(), c.expected.Strike(), 1e-6f);
                EXPECT_NEAR(ratio.Recovery(), c.expected.Recovery(), 1e-6f);
            }
            // Without a phases track the whole attack counts as anticipation, and the speeds make
            // no difference.
            EXPECT_EQ(WithoutPhases()->GetPhasesDilatedRatios({2.0f, 1.0f, 1.0f}), AttackRatio(1.0f, 0.0f, 0.0f));
            EXPECT_EQ(WithoutPhases()->GetPhasesRatios(), AttackRatio(1.0f, 0.0f, 0.0f));
        }

        TEST_F(MeleeSequenceTest, TheTimeMapIsPiecewiseLinearThroughThePhaseBoundaries)
        {
            // Phases (0.25, 0.25) at speeds (0.5, 1, 2): shares 0.5, 0.25, 0.25, all binary-exact.
            MeleeSequence exact;
            // Recovery takes the remaining 0.5. Divided by the speeds, the phases become 0.25/0.5
            // = 0.5, 0.25/1 = 0.25 and 0.5/2 = 0.25, which already add up to 1. The boundaries
            // 0.25 and 0.5 therefore move to 0.5 and 0.75.
            SetPhases(exact, 0.25f, 0.25f);
            const AttackSpeed speed{0.5f, 1.0f, 2.0f};
            MeleeSequence standard;
            MeleeSequence wholeStrike;
            // Anticipation and recovery have no length here, so the map must not divide by the
            // width of either.
            SetPhases(wholeStrike, 0.0f, 1.0f);
            // Kept in a local because the table below stores plain pointers.
            const std::unique_ptr<MeleeSequence> none = WithoutPhases();

            struct Case
            {
                const MeleeSequence* sequence;
                AttackSpeed speed;
                float t;
                float expected;
            };
            // Within a phase the position is carried over in proportion: 0.375 is halfway through
            // the strike and maps to 0.5 + 0.125 = 0.625. Times outside 0 to 1 are clamped first.
            // Without phases the map leaves the time as it is, and without any speed everything
            // maps to 0.
            const Case cases[] = {
                {&exact, speed, -0.5f, 0.0f},
                {&exact, speed, 0.0f, 0.0f},
                {&exact, speed, 0.125f, 0.25f},
                {&exact, speed, 0.25f, 0.5f},
                {&exact, speed, 0.375f, 0.625f},
                {&exact, speed, 0.5f, 0.75f},
                {&exact, speed, 0.75f, 0.875f},
                {&exact, speed, 1.0f, 1.0f},
                {&exact, speed, 2.0f, 1.0f},
                {&standard, {2.0f, 1.0f, 1.0f}, 0.3f, 0.15f / 0.85f},
                {&standard, {2.0f, 1.0f, 1.0f}, 0.6f, 0.45f / 0.85f},
                {&standard, {0.0f, 0.0f, 0.0f}, 0.6f, 0.0f},
                {&wholeStrike, {1.0f, 2.0f, 1.0f}, 0.5f, 0.5f},
                {none.get(), {2.0f, 1.0f, 1.0f}, 0.5f, 0.5f},
                {none.get(), {2.0f, 1.0f, 1.0f}, 1.5f, 1.0f},
                {none.get(), {2.0f, 1.0f, 1.0f}, -1.0f, 0.0f},
            };
            for (const Case& c : cases)
                EXPECT_NEAR(c.sequence->GetDilated(c.t, c.speed), c.expected, 1e-6f) << c.t;

            // A strike without speed takes no time: its end maps where its start does.
            EXPECT_EQ(standard.GetDilated(0.45f, {1.0f, 0.0f, 1.0f}), standard.GetDilated(0.3f, {1.0f, 0.0f, 1.0f}));
            // Binary-exact boundaries are exact.
            EXPECT_EQ(exact.GetDilated(0.25f, speed), 0.5f);
            EXPECT_EQ(exact.GetDilated(0.5f, speed), 0.75f);
        }

        // Adds what a run needs: the sequence asset, its speeds and an animation clip. One
        // RunMeleeSequence serves the whole test, so its runs share a template and a pool.
        class RunMeleeSequenceTest : public MeleeSequenceTest
        {
        protected:
            // A one-second attack: four phases' worth of frames at 1/64 s.
            Engine::Task Play(const std::string& name, std::shared_ptr<Common::ICancellable> token, float seconds = 1.0f)
            {
                // The parts are half, a quarter and a quarter of the time, matching the shares
                // that phases (0.25, 0.25) get at these speeds. A null token means that nothing
                // outside can cancel the run.
                return run.Run(name, Engine::TimeMode::GameTime, speed, AttackDuration(seconds * 0.5f, seconds * 0.25f, seconds * 0.25f),
                               clip, std::move(token), Common::Args());
            }

            // The pool sits on the template object, which Template makes if there is none, so the
            // reference is good only while that object lives.
            Common::RunnerPool& Pool() { return *run.Template()->GetComponent<Common::RunnerPool>(); }

            RunMeleeSequence run;
            AttackSpeed speed{0.5f, 1.0f, 2.0f};
            std::shared_ptr<Characters::AnimationClip> clip = std::make_shared<Characters::AnimationClip>("Slash", 0.5f);
        };

        TEST_F(RunMeleeSequenceTest, RunsPlaceTimelineClipsAtTheirDilatedTimesOnPooledCopies)
        {
            // Asset edits come before Play, because the run plays a copy and the copy has to
            // contain the clips.
            SetPhases(run.Value(), 0.25f, 0.25f);
            auto& instructions = *run.GetTrack<Common::TrackInstructions>();
            // The lists are filled by push_back because an initializer list would copy its
            // elements, and owning pointers cannot be copied.
            VisualScripting::InstructionList::Items at25;
            at25.push_back(std::make_unique<InstructionMeleeTestNote>("boundary"));
            VisualScripting::InstructionList::Items at75;
            at75.push_back(std::make_unique<InstructionMeleeTestNote>("late"));
            // Clip times are positions on the undilated timeline. This one lies exactly where
            // anticipation ends, so it also checks that a clip on a boundary is played once.
            instructions.Clips().emplace_back(0.25f, VisualScripting::InstructionList(std::move(at25)));
            instructions.Clips().emplace_back(0.75f, VisualScripting::InstructionList(std::move(at75)));

            // The journal holds absolute frame numbers, and the counter does not begin at zero for
            // this test, so the expected notes are counted from here.
            const int64_t start = Engine::Time::FrameCount();
            Engine::Task task = Play("Slash", nullptr);
            EXPECT_FALSE(task.IsCompleted());
            // The pool keeps spare runners, so its size says nothing about how many runs are
            // active; the busy count does.
            EXPECT_EQ(Pool().Count(), 3u);
            EXPECT_EQ(Pool().BusyCount(), 1u);
            // At 1/64 s per frame this is exactly the one second of the attack.
            Step(64);
            EXPECT_TRUE(task.IsCompletedSuccessfully());
            EXPECT_EQ(Pool().BusyCount(), 0u);
            // Undilated 0.25 is reached at half the second (frame 32), 0.75 at 0.875 s (frame 56).
            const std::vector<std::string> expected = {"boundary@" + std::to_string(start + 32),
                                                       "late@" + std::to_string(start + 56)};
            EXPECT_EQ(RunJournal(), expected);
            // The asset's own sequence never ran.
            EXPECT_EQ(run.Value().Duration(), 0.0f);
        }

        TEST_F(RunMeleeSequenceTest, RunsAtTheSameTimeUseTheirOwnRunnersLabelledByName)
        {
            Engine::Task first = Play("Slash", nullptr);
            // Started while the first run is still going, so it cannot reuse that runner.
            Engine::Task second = Play("Thrust", nullptr);
            EXPECT_EQ(Pool().BusyCount(), 2u);
            std::vector<std::string> busy;
            std::vector<RunnerMeleeSequence*> runners;
            scene.FindObjectsOfType(runners);
            // The search also returns runners that are idle, and the template carries one as well,
            // so only the busy ones are examined.
            for (RunnerMeleeSequence* runner : runners)
                if (runner->IsBusy())
                {
                    busy.push_back(runner->GetGameObject().Name());
                    // The three parts of the attack add up to one second: 0.5 + 0.25 + 0.25.
                    EXPECT_EQ(runner->Value().Duration(), 1.0f);
                    EXPECT_EQ(runner->Value().Speed(), speed);
                }
            // The pooled object takes the name given to the run, which tells simultaneous attacks
            // apart in the scene.
            EXPECT_EQ(busy, (std::vector<std::string>{"Slash", "Thrust"}));
            Step(64);
            EXPECT_TRUE(first.IsCompletedSuccessfully());
            EXPECT_TRUE(second.IsCompletedSuccessfully());
            EXPECT_EQ(Pool().BusyCount(), 0u);
        }

        TEST_F(RunMeleeSequenceTest, TheRunnerGoesBackToItsPoolHoweverTheRunEnds)
        {
            // The ways a run can end early: cancelled midway, cancelled before it began, stopped
            // by an exception, or started without an animation.
            enum class End
            {
                Flag,
                FlagBeforeStart,
                Fault,
                NoClip,
            };
            for (End end : {End::Flag, End::FlagBeforeStart, End::Fault, End::NoClip})
            {
                // Each ending gets its own asset and so its own pool, so a runner that one ending
                // failed to return cannot disturb the count of the next.
                RunMeleeSequence fresh;
                if (end == End::Fault) fresh.Value().AddTrack(std::make_unique<TrackMeleeTestFault>());
                auto flag = std::make_shared<CancelMeleeSequence>();
                if (end == End::FlagBeforeStart) flag->SetIsCancelled(true);
                std::shared_ptr<Characters::AnimationClip> animation = end == End::NoClip ? nullptr : clip;

                Engine::Task task = fresh.Run("Slash", Engine::TimeMode::GameTime, speed, AttackDuration(0.5f, 0.25f, 0.25f),
                                              animation, flag, Common::Args());
                // Only this ending needs frames to pass. The other three have to be over, with the
                // runner returned, by the time Run gives back its task.
                if (end == End::Flag)
                {
                    Step(4);
                    EXPECT_FALSE(task.IsCompleted());
                    flag->SetIsCancelled(true);
                    // The flag is not acted on when it is set; the run notices it on the next
                    // frame.
                    Step();
                }
                const auto& pool = *fresh.Template()->GetComponent<Common::RunnerPool>();
                EXPECT_EQ(pool.BusyCount(), 0u) << static_cast<int>(end);
                // Only the exception faults the task. Cancelling and having no animation count as
                // normal endings, so a caller that waits for the attack need not handle an error.
                if (end == End::Fault)
                    EXPECT_TRUE(task.IsFaulted());
                else
                    EXPECT_TRUE(task.IsCompletedSuccessfully()) << static_cast<int>(end);
            }
        }

        TEST_F(RunMeleeSequenceTest, TheTemplateIsMadeOnceAndAgainAfterItWasDestroyed)
        {
            Engine::GameObject* first = run.Template();
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(run.Template(), first);
            Engine::Object::Destroy(first);
            // Gives the destruction a frame to take effect before the template is asked for again.
            Step();
            Engine::GameObject* second = run.Template();
            ASSERT_NE(second, nullptr);
            // Checked in place of comparing the pointer with the first one, because new memory may
            // reuse the old address.
            EXPECT_TRUE(second->IsAlive());
            EXPECT_NE(second->GetComponent<RunnerMeleeSequence>(), nullptr);
        }
    }
}
