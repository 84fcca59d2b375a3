/*
 * Checks three instructions by running them directly and looking at what they store, log or start.
 * Values are caught by setters that write into a shared variable, which begins at a value the
 * instruction would not produce, so a missing write can be told from a written zero. The tests of
 * random actions read a journal in which each Actions notes its own name and the object it was run
 * with. Parsing depends on the current culture and picking on the shared random generator, so
 * tests set the culture or the seed before they run.
 */
#include "Tests/ScriptingNodes/ScriptingNodesFixture.h"

#include "ScriptingNodes/Instructions/Logic/InstructionLogicRunRandomActions.h"
#include "ScriptingNodes/Instructions/Math/Text/InstructionTextToNumber.h"
#include "ScriptingNodes/Instructions/Physics3D/instructionLayerRaycastScreenCenter.h"

#include "Framework/Cameras/MainCamera.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetString.h"
#include "Framework/VisualScripting/Actions.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Device/Culture.h"
#include "Engine/Physics/Collider.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace ScriptingNodesTesting
{
    namespace
    {
        using Runtime::Common::Args;
        using Runtime::Common::GetGameObjectInstance;
        using Runtime::Common::GetGameObjectSelf;
        using Runtime::Common::PropertySetNumber;
        using Runtime::Common::PropertySetPosition;
        using Runtime::Common::PropertyTypeSetNumber;
        using Runtime::Common::PropertyTypeSetPosition;
        using Runtime::VisualScripting::Actions;
        using Lines = std::vector<std::string>;

        using InstructionTest = ScriptingNodesTest;

        TEST_F(InstructionTest, TextToNumberReadsTheCultureFormAndStoresZeroWithAnErrorOtherwise)
        {
            // Decimal separator first, then the group separator: the reverse of the invariant
            // form, so that "1,5" means 1.5 here.
            const Engine::Culture comma("de-DE", ",", ".");
            const Engine::Culture& invariant = Engine::Culture::Invariant();
            constexpr double INF = std::numeric_limits<double>::infinity();
            struct Case
            {
                const Engine::Culture* Culture;
                const char* Text;
                std::optional<double> Number; // none: the conversion error
            };
            // In the invariant form a comma only groups digits and is dropped wherever it stands
            // after one, so "1,5" reads as 15, while ",5" has no digit before it and fails. A
            // number too large becomes infinity and one too small becomes 0, both without an
            // error. Spaces may surround the number but not split it.
            const Case cases[] = {
                {&invariant, " 42 ", 42.0},      {&invariant, "1e3", 1000.0},     {&invariant, "\t-2.5E-1\n", -0.25},
                {&invariant, "+7", 7.0},         {&invariant, "1,000.25", 1000.25}, {&invariant, "1,5", 15.0},
                {&comma, "1,5", 1.5},            {&comma, "1.000,5", 1000.5},     {&invariant, ".5", 0.5},
                {&invariant, "3.", 3.0},         {&invariant, "1e400", INF},      {&invariant, "-1e400", -INF},
                {&invariant, "1e-400", 0.0},     {&invariant, "abc", std::nullopt}, {&invariant, "", std::nullopt},
                {&invariant, "1.2.3", std::nullopt}, {&invariant, "5e", std::nullopt}, {&invariant, ",5", std::nullopt},
                {&invariant, "- 5", std::nullopt},   {&invariant, "12abc", std::nullopt}, {&invariant, ".", std::nullopt},
            };
            Engine::GameObject& self = m_Scene.CreateGameObject("Self");
            for (const Case& c : cases)
            {
                SCOPED_TRACE(testing::Message() << "'" << c.Text << "' in " << (c.Culture == &comma ? "de-DE" : "invariant"));
                // Holds for this iteration only; its destructor ends the scope before the next
                // case chooses its own culture.
                Engine::CultureScope culture(*c.Culture);
                // -99 is no case's answer, so finding 0 means that the instruction did write it.
                auto stored = std::make_shared<double>(-99.0);
                InstructionTextToNumber instruction(Runtime::Common::PropertyGetString(c.Text),
                                                    PropertySetNumber(std::make_unique<SetCapture<PropertyTypeSetNumber>>(stored)));
                // Made anew for each case, so the count below covers a single run.
                Engine::LogCapture log;
                EXPECT_TRUE(instruction.Run(Args(&self)).IsCompletedSuccessfully());
                // A failed conversion must store 0 and not leave the old value. The log then tells
                // it from "1e-400", which also stores 0 but counts as a number.
                EXPECT_EQ(*stored, c.Number.value_or(0.0));
                if (c.Number)
                    EXPECT_TRUE(log.Entries().empty());
                else
                    EXPECT_EQ(log.Entries().size(), 1u);
            }

            // The loop only counted entries. This run checks the level and the wording, which
            // quotes the text that could not be read.
            Engine::LogCapture log;
            auto stored = std::make_shared<double>(-99.0);
            InstructionTextToNumber(Runtime::Common::PropertyGetString("abc"),
                                    PropertySetNumber(std::make_unique<SetCapture<PropertyTypeSetNumber>>(stored)))
                .Run(Args(&self));
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].Level, Engine::LogLevel::Error);
            EXPECT_EQ(log.Entries()[0].Message, "Instruction Text To Number: Conversion error of value abc. Result is set to 0");
        }

        TEST_F(InstructionTest, ScreenCenterRaycastStoresThePointAheadOfTheCameraOrNothing)
        {
            // A raycast that finds nothing must leave the target as it was, so the start value is
            // a point that no case can hit.
            const Engine::Vector3 UNTOUCHED{-7.0f, -7.0f, -7.0f};
            struct Case
            {
                const char* Name;
                bool Camera;
                float WallDistance;
                int32_t Mask;
                std::optional<Engine::Vector3> Point;
            };
            // The wall's near face lies half a unit before its centre, so a wall at 10 is hit at
            // 9.5. The range is 1000 units inclusive: centred at 1000.5 its face is at exactly
            // 1000 and is hit, while at 1002 the face is at 1001.5 and is missed. ~(1 << 8) holds
            // every layer except the wall's.
            const Case cases[] = {
                {"wall ahead", true, 10.0f, -1, Engine::Vector3{0.0f, 1.0f, 9.5f}},
                {"wall face at 1000 units", true, 1000.5f, -1, Engine::Vector3{0.0f, 1.0f, 1000.0f}},
                {"wall beyond 1000 units", true, 1002.0f, -1, std::nullopt},
                {"wall's layer not in the mask", true, 10.0f, ~(1 << 8), std::nullopt},
                {"only the wall's layer", true, 10.0f, 1 << 8, Engine::Vector3{0.0f, 1.0f, 9.5f}},
                {"no main camera", false, 10.0f, -1, std::nullopt},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.Name);
                Engine::Scene scene;
                Engine::GameObject& eye = scene.CreateGameObject("Eye");
                // Only the tag makes the object the main camera. Without it the same object is
                // still passed in the Args, which shows that the instruction does not fall back on
                // that one.
                if (c.Camera) eye.SetTag(Runtime::Cameras::MainCamera::TAG);
                // Raised by 1 so that the height of the ray shows in the result; a ray cast from
                // the scene's origin would store a different y.
                eye.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
                Engine::GameObject& wall = scene.CreateGameObject("Wall");
                wall.SetLayer(8);
                wall.GetTransform().SetPosition({0.0f, 1.0f, c.WallDistance});
                wall.AddComponent<Engine::BoxCollider>();

                auto stored = std::make_shared<Engine::Vector3>(UNTOUCHED);
                instructionLayerRaycastScreenCenter instruction(
                    c.Mask, PropertySetPosition(std::make_unique<SetCapture<PropertyTypeSetPosition>>(stored)));
                // The run counts as completed in every case, a miss or a missing camera included.
                EXPECT_TRUE(instruction.Run(Args(&eye)).IsCompletedSuccessfully());
                EXPECT_EQ(*stored, c.Point.value_or(UNTOUCHED));
            }
        }

        // A group object with Actions on itself, on two active children and on an inactive one; each
        // notes its object's name.
        class RunRandomActionsTest : public ScriptingNodesTest
        {
        protected:
            void SetUp() override
            {
                ScriptingNodesTest::SetUp();
                group = &m_Scene.CreateGameObject("Group");
                // The group is passed as parent, so the three are its direct children and
                // FindChild can reach them by name.
                for (const char* name : {"Left", "Right", "Hidden"}) m_Scene.CreateGameObject(name, group);
                group->FindChild("Hidden")->SetActive(false);
                // Hidden gets its Actions like the others, so nothing but its being inactive can
                // keep it from being picked.
                for (Engine::GameObject* object : {group, group->FindChild("Left"), group->FindChild("Right"),
                                                   group->FindChild("Hidden")})
                    object->AddComponent<Actions>(List(std::make_unique<InstructionJournal>(m_Journal, object->Name(), waitFrames)));
            }

            InstructionLogicRunRandomActions Make(bool wait) const
            {
                // Refers to the group itself and not to an object from the Args, so it works
                // whatever object the run is given.
                return InstructionLogicRunRandomActions(GetGameObjectInstance::Create(group), wait);
            }

            Engine::GameObject* group = nullptr;
            // Read while SetUp builds the Actions, so changing it in a test body has no effect on
            // them.
            int waitFrames = 0;
        };

        TEST_F(RunRandomActionsTest, PicksEachActiveActionsEquallyAndNeverAnInactiveOne)
        {
            // A fixed seed makes the sequence of picks the same in each run of the test, so the
            // tolerance below cannot fail now and then by chance.
            Engine::Random::Shared().Seed(11);
            InstructionLogicRunRandomActions instruction = Make(false);
            constexpr int RUNS = 3000;
            // The noted instructions wait for no frames, so a picked Actions is done before the
            // next pick. One still running would ignore the request and upset the counts.
            for (int i = 0; i < RUNS; ++i) instruction.Run(Args(group));
            std::map<std::string, int> picks;
            for (const std::string& line : *m_Journal) ++picks[line];
            // Has to come before the loop below, because picks[name] would add a missing name with
            // a count of 0.
            EXPECT_EQ(picks.size(), 3u) << "Hidden is never picked";
            for (const char* name : {"Group(Group)", "Left(Group)", "Right(Group)"})
                EXPECT_NEAR(picks[name], RUNS / 3, 150) << name;

            m_Journal->clear();
            // A default instruction has no object to search, which must end as a completed run and
            // not as an error.
            EXPECT_TRUE(InstructionLogicRunRandomActions().Run(Args(group)).IsCompletedSuccessfully()) << "no object";
            Engine::GameObject* hidden = group->FindChild("Hidden");
            // Taken out of the group so that it is searched as an object in its own right, with no
            // active parent above it.
            hidden->SetParent(nullptr);
            EXPECT_TRUE(InstructionLogicRunRandomActions(GetGameObjectInstance::Create(hidden), true)
                            .Run(Args(group))
                            .IsCompletedSuccessfully())
                << "an inactive object offers nothing";
            // One check for both runs above: neither may have started an Actions, not even that of
            // the group passed in the Args.
            EXPECT_TRUE(m_Journal->empty());
        }

        TEST_F(RunRandomActionsTest, WaitsForThePickedRunOnlyWhenAsked)
        {
            for (bool wait : {true, false})
            {
                SCOPED_TRACE(wait ? "waits" : "does not wait");
                m_Journal->clear();
                // Both objects stay in the same scene, so each round needs a name of its own to
                // keep its journal line distinct.
                Engine::GameObject& slow = m_Scene.CreateGameObject(wait ? "SlowWait" : "SlowGo");
                // Takes two frames to finish, which leaves time to look at the run while it is
                // still going. Being the only Actions on the object, it is certain to be picked.
                Actions& actions = slow.AddComponent<Actions>(List(std::make_unique<InstructionJournal>(m_Journal, "slow", 2)));
                Engine::Task run = InstructionLogicRunRandomActions(GetGameObjectInstance::Create(&slow), wait).Run(Args(&slow));
                // The note is there before any step, so the picked list starts within the call to
                // Run, whether or not it is waited for.
                EXPECT_EQ(*m_Journal, Lines{"slow(" + slow.Name() + ")"});
                // The only difference between the two modes: a waiting run stays open as long as
                // the picked Actions, the other is complete at once although the Actions still
                // runs.
                EXPECT_EQ(run.IsCompleted(), !wait);
                EXPECT_TRUE(actions.IsRunning());
                // Two frames are what the instruction waits for, so the Actions and a run waiting
                // on it both end here.
                Step(2);
                EXPECT_FALSE(actions.IsRunning());
                EXPECT_TRUE(run.IsCompletedSuccessfully());
            }
        }

        // An Actions whose own list runs a random Actions of a group it belongs to: the running one
        // ignores the request, so every chain ends after each Actions has run once.
        TEST_F(InstructionTest, RunRandomActionsThroughTheActionsRunningItEnds)
        {
            // Fixes the picks, so whether the child is reached within the tries below does not
            // change from one run of the test to the next.
            Engine::Random::Shared().Seed(3);
            for (bool wait : {true, false})
            {
                SCOPED_TRACE(wait ? "waits" : "does not wait");
                Engine::Scene scene;
                Engine::GameObject& loop = scene.CreateGameObject("Loop");
                Engine::GameObject& child = scene.CreateGameObject("Child", &loop);
                // Both lists note themselves and then pick from the same group, Loop and Child, so
                // either may pick itself or the other.
                for (Engine::GameObject* object : {&loop, &child})
                    object->AddComponent<Actions>(
                        List(std::make_unique<InstructionJournal>(m_Journal, object->Name()),
                             std::make_unique<InstructionLogicRunRandomActions>(GetGameObjectInstance::Create(&loop), wait)));
                Actions& start = *loop.GetComponent<Actions>();
                bool reachedChild = false;
                for (int i = 0; i < 20; ++i)
                {
                    m_Journal->clear();
                    // Loop notes itself first and then picks. If it picks itself the request is
                    // ignored and the journal has one line. If it picks Child there are two, and
                    // Child's own pick ends the chain because both are now running. With wait set,
                    // a request to a running Actions must also complete, or the two would wait on
                    // each other for good.
                    EXPECT_TRUE(start.Run(Args(&loop)).IsCompletedSuccessfully());
                    EXPECT_LE(m_Journal->size(), 2u);
                    EXPECT_EQ(m_Journal->front(), "Loop(Loop)");
                    // A single try may well pick Loop again. Twenty give the longer chain a chance
                    // to occur, without which the bound of two lines would show little.
                    reachedChild = reachedChild || m_Journal->size() == 2;
                }
                EXPECT_TRUE(reachedChild) << "the child is picked now and then";
            }
        }
    }
}
