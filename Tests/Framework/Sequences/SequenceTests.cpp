/*
 * Checks how a Sequence drives the clips on its tracks as its time t runs from 0 to 1, frame by
 * frame. Test clips and instructions write lines into a shared journal, and the tests compare it
 * with the exact hooks, frames and order they expect. Sequence::Run makes its first evaluation
 * inside the call and continues as a task that Step advances. The later tests cover stopping,
 * restarting, unusual durations, the instruction track, stored sequences and track lookup.
 */
#include "Tests/Framework/Services/PlatformFixture.h"

#include "Framework/Sequences/Clip.h"
#include "Framework/Sequences/RegisterSequences.h"
#include "Framework/Sequences/Sequence.h"
#include "Framework/Sequences/Track.h"
#include "Framework/Sequences/TrackInstructions.h"

#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/InstructionList.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Engine/Tasks/Scheduler.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Common::PlatformTesting
{
    namespace
    {
        using Lines = std::vector<std::string>;

        // Notes "<label>:start@<frame>", "<label>:update(<progress>)" and "<label>:complete@<frame>".
        class JournalClip : public Clip
        {
        public:
            // Clips read from JSON are created without arguments. They have no journal, and their
            // hooks then do nothing.
            JournalClip() = default;
            JournalClip(Lines* journal, std::string label, float time, float duration)
                : Clip(time, duration), m_Journal(journal), m_Label(std::move(label))
            {
            }

        protected:
            // Start and complete record the frame number after an '@', while updates record
            // progress without one. The first test uses that difference to filter the updates out.
            void OnStart(const SequenceRun&) override { Note(fmt::format("start@{}", Engine::Time::FrameCount())); }
            void OnUpdate(const SequenceRun&, float progress) override { Note(fmt::format("update({})", progress)); }
            void OnComplete(const SequenceRun&) override { Note(fmt::format("complete@{}", Engine::Time::FrameCount())); }

        private:
            void Note(const std::string& what)
            {
                // The null check covers clips that came from JSON.
                if (m_Journal) m_Journal->push_back(m_Label + ":" + what);
            }

            // Not owned: the journal has to outlive the clips and any run that still uses them.
            Lines* m_Journal = nullptr;
            std::string m_Label;
        };

        // A named class of its own, so that it can be registered and looked up by type. The
        // inherited constructors let a test pass the list of clips directly.
        class JournalTrack : public TTrack<JournalClip>
        {
        public:
            using TTrack::TTrack;
        };

        // A clip that keeps its length at least 0.01, as phase clips do.
        class ClipWithMinimum : public Clip
        {
        public:
            // The lower limit applied when a stored clip is clamped. It holds even where the clip
            // then reaches past the end, as the stored-sequence test shows.
            float MinDuration() const override { return 0.01f; }
        };

        class TrackWithMinimum : public TTrack<ClipWithMinimum>
        {
        };

        // Lets a test plug in its own mapping of clip times. Without a function it falls back to
        // the base class, so undilated cases use the real default.
        class DilatedSequence : public Sequence
        {
        public:
            std::function<float(float)> Dilation;

            float GetDilated(float t) const override { return Dilation ? Dilation(t) : Sequence::GetDilated(t); }
        };

        // Notes "<label>@<frame>(<self>)" and completes at once.
        class InstructionNoteFrame : public VisualScripting::Instruction
        {
        public:
            // The journal is written without a null check here, so unlike a clip this instruction
            // needs a real one.
            InstructionNoteFrame(Lines* journal, std::string label) : m_Journal(journal), m_Label(std::move(label)) {}

            Engine::Task Run(Args args) override
            {
                // The context may have no self, which is noted as "none".
                const Engine::GameObject* self = args.Self();
                m_Journal->push_back(fmt::format("{}@{}({})", m_Label, Engine::Time::FrameCount(), self ? self->Name() : "none"));
                return Completed();
            }

        private:
            Lines* m_Journal;
            std::string m_Label;
        };

        // Waits for one frame, which gives the instruction-track test a gap in which to stop a
        // list halfway.
        class InstructionYield : public VisualScripting::Instruction
        {
        public:
            Engine::Task Run(Args) override { return Wait(); }

        private:
            // Being static, the coroutine holds no pointer to the instruction.
            static Engine::Task Wait() { co_await Engine::Yield(); }
        };

        // Needed by the tests that read sequences from JSON, because a track's "$type" is looked
        // up in the registry. Two tests call it, so registering the same names again must be
        // allowed.
        void RegisterTestTracks()
        {
            RegisterSequences();
            Engine::TypeRegistry::Instance().Register<JournalTrack, Track>("PlatformTestJournalTrack");
            Engine::TypeRegistry::Instance().Register<TrackWithMinimum, Track>("PlatformTestTrackWithMinimum");
        }

        class SequenceTest : public PlatformTest
        {
        protected:
            // One track per list of clips.
            void AddTrack(Sequence& sequence, std::vector<JournalClip> clips)
            {
                // The clips are taken by value and moved into the track, which the sequence then
                // owns.
                sequence.AddTrack(std::make_unique<JournalTrack>(std::move(clips)));
            }

            // Makes a clip that writes to the fixture's journal. Time and duration are fractions
            // of the run, not seconds.
            JournalClip At(std::string label, float time, float duration) { return JournalClip(&m_Journal, std::move(label), time, duration); }
        };
    }

    TEST_F(SequenceTest, ClipsStartAndCompleteAtTheDilatedImagesOfTheirEnds)
    {
        struct Case
        {
            const char* Name;
            std::function<float(float)> Dilation;
            float Time;
            float Duration;
            int64_t StartFrame;
            int64_t CompleteFrame;
        };
        const std::function<float(float)> square = [](float t) { return t * t; };
        const std::function<float(float)> twice = [](float t) { return 2.0f * t; };
        // A run of length 1 takes 64 frames, so a clip end at t falls in frame 64 * t. Dilation
        // maps both ends first: squaring takes 0.25 to 0.0625 (frame 4) and 0.75 to 0.5625 (frame
        // 36). Doubling takes 0.75 and 1 to 1.5 and 2, which are both clamped to 1 (frame 64).
        const std::vector<Case> cases = {
            {"undilated span", nullptr, 0.25f, 0.5f, 16, 48},
            {"undilated point", nullptr, 0.5f, 0.0f, 32, 32},
            {"a clip at 0 starts within the call", nullptr, 0.0f, 0.25f, 0, 16},
            {"a clip that ends at 1 completes in the last frame", nullptr, 0.75f, 0.25f, 48, 64},
            {"squared dilation moves both ends", square, 0.25f, 0.5f, 4, 36},
            {"images past 1 are clamped to the end", twice, 0.75f, 0.25f, 64, 64},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            m_Journal.clear();
            // Frame numbers in the journal are absolute, so each case has to start again from
            // frame 0.
            Engine::Time::Reset();
            DilatedSequence sequence;
            sequence.Dilation = c.Dilation;
            AddTrack(sequence, {At("clip", c.Time, c.Duration)});
            Engine::Task run = sequence.Run(1.0f, Engine::TimeMode::GameTime, nullptr, Args());
            int frames = 0;
            // The limit of 100 turns a run that never ends into a failed expectation instead of an
            // endless loop.
            while (!run.IsCompleted() && frames < 100)
            {
                Step();
                ++frames;
            }
            EXPECT_TRUE(run.IsCompletedSuccessfully());
            EXPECT_EQ(frames, 64) << "the run ends in the frame in which t reaches 1";
            Lines marks;
            // Keeps the start and complete lines, the ones that contain '@'.
            for (const std::string& line : m_Journal)
                if (line.find('@') != std::string::npos) marks.push_back(line);
            EXPECT_EQ(marks, (Lines{fmt::format("clip:start@{}", c.StartFrame), fmt::format("clip:complete@{}", c.CompleteFrame)}));
        }
    }

    // With four frames, t grows by 0.25 per step. Hooks follow track order and then the order in
    // the clip list, so B comes before C although C starts earlier. In the frame where a clip
    // completes it gets no update: at frame 2 A just completes, and the point clip B starts and
    // completes at once.
    TEST_F(SequenceTest, HooksRunInTrackAndClipOrderAsTimeCrossesThem)
    {
        Sequence sequence;
        AddTrack(sequence, {At("A", 0.0f, 0.5f)});
        AddTrack(sequence, {At("B", 0.5f, 0.0f), At("C", 0.25f, 0.75f)});
        Engine::Task run = sequence.Run(4 * FRAME, Engine::TimeMode::GameTime, nullptr, Args());
        EXPECT_TRUE(sequence.IsRunning());
        EXPECT_EQ(m_Journal, (Lines{"A:start@0", "A:update(0)"})) << "the first evaluation happens within the call";
        Step(4);
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        EXPECT_FALSE(sequence.IsRunning());
        // Progress is relative to the clip: C spans 0.25 to 1, so at t = 0.5 it is 0.25 / 0.75,
        // about 0.333.
        EXPECT_EQ(m_Journal, (Lines{"A:start@0", "A:update(0)",
                                    "A:update(0.5)", "C:start@1", "C:update(0)",
                                    "A:complete@2", "B:start@2", "B:complete@2", "C:update(0.33333334)",
                                    "C:update(0.6666667)",
                                    "C:complete@4"}));
    }

    TEST_F(SequenceTest, TheRunCountsTheClockOfItsTimeMode)
    {
        Sequence sequence;
        AddTrack(sequence, {At("clip", 0.5f, 0.0f)});
        // At half speed a game-time run of eight frames takes sixteen, and a clip at 0.5 is
        // reached after eight.
        Engine::Time::SetTimeScale(0.5f);
        Engine::Task game = sequence.Run(8 * FRAME, Engine::TimeMode::GameTime, nullptr, Args());
        Step(8);
        EXPECT_FALSE(game.IsCompleted()) << "eight frames at half speed are half the game-time duration";
        Step(8);
        EXPECT_TRUE(game.IsCompletedSuccessfully());
        EXPECT_EQ(m_Journal, (Lines{"clip:start@8", "clip:complete@8"}));

        m_Journal.clear();
        Engine::Task unscaled = sequence.Run(8 * FRAME, Engine::TimeMode::UnscaledTime, nullptr, Args());
        Step(8);
        EXPECT_TRUE(unscaled.IsCompletedSuccessfully());
        // The frame counter wasn't reset and stood at 16. The unscaled run ignores the time scale
        // and reaches t = 0.5 four frames later, at 20.
        EXPECT_EQ(m_Journal, (Lines{"clip:start@20", "clip:complete@20"}));
    }

    // Three ways to stop a run in progress, plus a flag that is already set. A stop takes effect
    // when the run next checks, one Step later, and no complete hook is called for the clip left
    // open.
    TEST_F(SequenceTest, StoppingEndsTheRunNormallyAtItsNextCheckWithoutFurtherHooks)
    {
        struct Case
        {
            const char* Name;
            bool FlagBeforeRun;
            // Done after the first frame of the run.
            std::function<void(std::unique_ptr<Sequence>&, Flag&)> Stop;
            Lines Expected;
        };
        // With the flag set beforehand even the evaluation inside Run is skipped, although the
        // clip starts at 0. In the other cases one frame has passed, a quarter of the run, hence
        // update(0.25).
        const std::vector<Case> cases = {
            {"flag set before the run", true, nullptr, {}},
            {"flag set during the run", false, [](std::unique_ptr<Sequence>&, Flag& flag) { flag.Cancelled = true; },
             {"A:start@0", "A:update(0)", "A:update(0.25)"}},
            {"Cancel", false, [](std::unique_ptr<Sequence>& sequence, Flag&) { sequence->Cancel(); },
             {"A:start@0", "A:update(0)", "A:update(0.25)"}},
            {"sequence destroyed", false, [](std::unique_ptr<Sequence>& sequence, Flag&) { sequence.reset(); },
             {"A:start@0", "A:update(0)", "A:update(0.25)"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            m_Journal.clear();
            Engine::Time::Reset();
            // Held by pointer so that a case can destroy the sequence while its task is still
            // alive. The task must then end without calling its clips.
            auto sequence = std::make_unique<Sequence>();
            AddTrack(*sequence, {At("A", 0.0f, 1.0f)});
            auto flag = std::make_shared<Flag>();
            flag->Cancelled = c.FlagBeforeRun;
            Engine::Task run = sequence->Run(4 * FRAME, Engine::TimeMode::GameTime, flag, Args());
            if (c.Stop)
            {
                Step();
                EXPECT_FALSE(run.IsCompleted());
                c.Stop(sequence, *flag);
                Step();
            }
            EXPECT_TRUE(run.IsCompletedSuccessfully()) << "a stop is a normal end, not a cancel or a fault";
            // Null in the case that destroyed the sequence.
            if (sequence)
            {
                EXPECT_FALSE(sequence->IsRunning());
            }
            EXPECT_EQ(m_Journal, c.Expected);
            // Enough frames for the original run to have finished, so a hook that was merely
            // delayed would show up.
            Step(4);
            EXPECT_EQ(m_Journal, c.Expected) << "nothing more runs afterwards";
        }
    }

    // The first run would reach the clip at frame 2, but the second starts at frame 1 and makes
    // the first end at its next check. The second run reaches t = 0.5 two frames after its own
    // start, at frame 3.
    TEST_F(SequenceTest, ANewRunOfTheSameSequenceEndsTheRunningOne)
    {
        Sequence sequence;
        AddTrack(sequence, {At("A", 0.5f, 0.0f)});
        Engine::Task first = sequence.Run(4 * FRAME, Engine::TimeMode::GameTime, nullptr, Args());
        Step();
        Engine::Task second = sequence.Run(4 * FRAME, Engine::TimeMode::GameTime, nullptr, Args());
        Step();
        EXPECT_TRUE(first.IsCompletedSuccessfully());
        EXPECT_FALSE(second.IsCompleted());
        // Both runs share the sequence's running state. The first ends while the second is active
        // and must not clear it.
        EXPECT_TRUE(sequence.IsRunning()) << "the first run's end leaves the second's mark alone";
        Step(3);
        EXPECT_TRUE(second.IsCompletedSuccessfully());
        EXPECT_EQ(m_Journal, (Lines{"A:start@3", "A:complete@3"})) << "only the second run reached the clip";
    }

    TEST_F(SequenceTest, ADurationOfZeroOrLessEndsAtOnceWithoutCallingAnyClip)
    {
        // NaN fails every ordered comparison, so a plain "duration <= 0" check would let it
        // through to the evaluation.
        for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        {
            SCOPED_TRACE(duration);
            Sequence sequence;
            // A point clip at 0 would be called by even a single evaluation, so an empty journal
            // proves that there was none.
            AddTrack(sequence, {At("A", 0.0f, 0.0f)});
            Engine::Task run = sequence.Run(duration, Engine::TimeMode::GameTime, nullptr, Args());
            EXPECT_TRUE(run.IsCompletedSuccessfully());
            EXPECT_FALSE(sequence.IsRunning());
            EXPECT_TRUE(m_Journal.empty());
        }
    }

    // The lists start at t = 0.25 and 0.75 of a four-frame run, that is at frames 1 and 3. Their
    // instructions receive the run's Args, hence the hero's name in the notes.
    TEST_F(SequenceTest, TheInstructionTrackRunsItsListsAtTheirTimeWithTheRunsContextAndFlag)
    {
        Engine::GameObject& hero = m_Scene.CreateGameObject("Hero");
        VisualScripting::InstructionList::Items early;
        early.push_back(std::make_unique<InstructionNoteFrame>(&m_Journal, "early"));
        VisualScripting::InstructionList::Items late;
        late.push_back(std::make_unique<InstructionNoteFrame>(&m_Journal, "late"));
        late.push_back(std::make_unique<InstructionYield>());
        late.push_back(std::make_unique<InstructionNoteFrame>(&m_Journal, "after the wait"));

        Sequence sequence;
        sequence.AddTrack(std::make_unique<TrackInstructions>(std::vector<ClipInstructions>{
            ClipInstructions(0.25f, VisualScripting::InstructionList(std::move(early))),
            ClipInstructions(0.75f, VisualScripting::InstructionList(std::move(late)))}));
        auto flag = std::make_shared<Flag>();
        Engine::Task run = sequence.Run(4 * FRAME, Engine::TimeMode::GameTime, flag, Args(&hero));
        Step(3);
        EXPECT_EQ(m_Journal, (Lines{"early@1(Hero)", "late@3(Hero)"}));
        // Set while the second list is waiting in its yield, so the note after the wait must never
        // be written.
        flag->Cancelled = true;
        Step(2);
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        EXPECT_EQ(m_Journal, (Lines{"early@1(Hero)", "late@3(Hero)"})) << "the list stops with the sequence's flag";
    }

    TEST_F(SequenceTest, StoredSequencesReadTheirTracksAndClampTheirClips)
    {
        RegisterTestTracks();
        struct Case
        {
            const char* Name;
            const char* Track;
            float Time;
            float Duration;
            float ExpectedTime;
            float ExpectedDuration;
        };
        // Time is clamped to 0..1 first, then the length to what is left: 0.75 with length 0.5
        // keeps 0.25. The minimum is applied last, so a clip at 1 with no room left still gets
        // 0.01.
        const std::vector<Case> cases = {
            {"in range", "PlatformTestJournalTrack", 0.25f, 0.5f, 0.25f, 0.5f},
            {"start past the end", "PlatformTestJournalTrack", 1.5f, 0.5f, 1.0f, 0.0f},
            {"length past the end", "PlatformTestJournalTrack", 0.75f, 0.5f, 0.75f, 0.25f},
            {"both negative", "PlatformTestJournalTrack", -0.5f, -1.0f, 0.0f, 0.0f},
            {"minimum length", "PlatformTestTrackWithMinimum", 0.25f, 0.0f, 0.25f, 0.01f},
            {"minimum length wins at the end", "PlatformTestTrackWithMinimum", 1.0f, 0.5f, 1.0f, 0.01f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // An instruction track without clips comes first, to show that tracks of different
            // classes can share one list. The track under test is therefore at index 1.
            nlohmann::json stored = {{"m_Tracks",
                                      {{{"$type", "TrackInstructions"}, {"m_Clips", nlohmann::json::array()}},
                                       {{"$type", c.Track}, {"m_Clips", {{{"m_Time", c.Time}, {"m_Duration", c.Duration}}}}}}}};
            Sequence sequence;
            Engine::FromJson(stored, sequence, "Skills/Slash.json");
            ASSERT_EQ(sequence.TrackCount(), 2u);
            EXPECT_NE(sequence.GetTrack<TrackInstructions>(), nullptr);
            const Track* track = sequence.GetTrack(1);
            ASSERT_EQ(track->ClipCount(), 1u);
            EXPECT_FLOAT_EQ(track->GetClip(0)->Time(), c.ExpectedTime);
            EXPECT_FLOAT_EQ(track->GetClip(0)->Duration(), c.ExpectedDuration);
            // This can be negative: the last case ends at 1.01, which leaves -0.01.
            EXPECT_FLOAT_EQ(track->GetClip(0)->DurationToEnd(), 1.0f - (c.ExpectedTime + c.ExpectedDuration));
        }
    }

    TEST_F(SequenceTest, AnUnknownTrackClassIsAnErrorNamingTheFileAndField)
    {
        RegisterTestTracks();
        nlohmann::json stored = {{"m_Tracks", {{{"$type", "TrackNobodyWrote"}}}}};
        Sequence sequence;
        try
        {
            Engine::FromJson(stored, sequence, "Skills/Slash.json");
            FAIL() << "expected a SerializationError";
        }
        catch (const Engine::SerializationError& error)
        {
            EXPECT_EQ(error.File(), "Skills/Slash.json");
            // The path includes the index in the list and "$type" itself, so it points at the
            // wrong name and not just at the track.
            EXPECT_EQ(error.Path(), "/m_Tracks/0/$type");
        }
    }

    TEST_F(SequenceTest, GetTrackFindsTheFirstTrackOfAKind)
    {
        Sequence sequence;
        AddTrack(sequence, {});
        // A null track keeps its place at index 1, which is why the first instruction track is at
        // index 2. The search by type has to pass over it.
        sequence.AddTrack(nullptr);
        sequence.AddTrack(std::make_unique<TrackInstructions>());
        sequence.AddTrack(std::make_unique<TrackInstructions>());
        EXPECT_EQ(sequence.GetTrack<TrackInstructions>(), sequence.GetTrack(2));
        // Asking for the base class matches any track, so the first one is returned.
        EXPECT_EQ(sequence.GetTrack<Track>(), sequence.GetTrack(0));
        EXPECT_EQ(sequence.GetTrack<TrackWithMinimum>(), nullptr);
        // An index past the end gives null instead of failing.
        EXPECT_EQ(sequence.GetTrack(9), nullptr);
    }
}
