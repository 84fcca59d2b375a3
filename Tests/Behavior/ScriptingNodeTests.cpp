/*
 * Checks how the visual-scripting nodes read and drive a Processor: a condition on its status,
 * events for its start and finish, and an instruction that iterates it. A scripted graph supplies
 * the statuses, so the outcome of a tick is known in advance. Control passes from Tick or the
 * instruction to the processor and on to the graph, and comes back through triggers that write
 * into a journal. The triggers are attached before the first tick, or the opening start would go
 * unrecorded.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/VisualScripting/ConditionProcessorIsRunning.h"
#include "Behavior/Runtime/VisualScripting/EventProcessor.h"
#include "Behavior/Runtime/VisualScripting/InstructionProcessorUpdate.h"

#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/VisualScripting/Trigger.h"

#include "Engine/Scene/Object.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        // Answers a script of statuses, one per run, then Running for ever.
        class AnswersInTurn : public Graph
        {
        public:
            explicit AnswersInTurn(std::deque<Status> answers) : m_Answers(std::move(answers)) {}
            Status Run(Processor&) override
            {
                // Counted before the script is looked at, so runs past its end count too; the
                // tests that pass an empty deque rely on this.
                ++Runs;
                if (m_Answers.empty()) return Status::Running;
                const Status answer = m_Answers.front();
                m_Answers.pop_front();
                return answer;
            }
            void Abort(Processor&) override {}
            int Runs = 0;

        private:
            std::deque<Status> m_Answers;
        };

        Common::PropertyGetGameObject Points(Processor& processor)
        {
            return Common::GetGameObjectInstance::Create(&processor.GetGameObject());
        }

        using ScriptingNodeTest = BehaviorTest;
    }

    TEST_F(ScriptingNodeTest, IsRunningFollowsTheLastIterationAndNegationSwaps)
    {
        Processor& agent = MakeProcessor(std::make_shared<AnswersInTurn>(std::deque<Status>{Status::Running, Status::Success}),
                                         UpdateLoop::Never, UpdateTime::Manual);
        ConditionProcessorIsRunning condition;
        condition.SetProcessor(Points(agent));
        ConditionProcessorIsRunning negated;
        negated.SetProcessor(Points(agent));
        negated.SetNegated(true);
        ConditionProcessorIsRunning nobody;

        struct Case
        {
            const char* When;
            bool Expected;
        };
        const Case cases[] = {{"ready", false}, {"running", true}, {"finished", false}};
        for (const Case& c : cases)
        {
            EXPECT_EQ(condition.Check({}), c.Expected) << c.When;
            EXPECT_EQ(negated.Check({}), !c.Expected) << c.When;
            // Ticks after the checks, so a row describes the status left by the rows before it: no
            // tick for "ready", one for "running", two for "finished".
            agent.Tick();
        }
        // Without a processor set the condition is false, not an error.
        EXPECT_FALSE(nobody.Check({}));
        EXPECT_EQ(condition.Title(), "Agent is Running");
    }

    TEST_F(ScriptingNodeTest, StartAndFinishEventsRunTheirTriggerWithTheProcessorAsTarget)
    {
        auto graph = std::make_shared<AnswersInTurn>(
            std::deque<Status>{Status::Running, Status::Success, Status::Success, Status::Running});
        Processor& agent = MakeProcessor(graph, UpdateLoop::Forever, UpdateTime::Manual);
        Journal journal = MakeJournal();

        auto start = std::make_unique<EventProcessorStart>();
        start->SetProcessor(Points(agent));
        auto finish = std::make_unique<EventProcessorFinish>();
        finish->SetProcessor(Points(agent));
        Engine::GameObject& watcher = m_Scene.CreateGameObject("Watcher");
        watcher.AddComponent<VisualScripting::Trigger>(std::move(start), List(std::make_unique<Note>(journal, "start")));
        watcher.AddComponent<VisualScripting::Trigger>(std::move(finish), List(std::make_unique<Note>(journal, "finish")));

        // Tick 3 restarts and succeeds at once, so it yields both a start and a finish; the four
        // ticks therefore give 1, 1, 2 and 1 notes, five in all.
        for (int i = 0; i < 4; ++i) agent.Tick();
        // Running; Success; restarted and Success; restarted and Running.
        EXPECT_EQ(*journal, (std::vector<std::string>{"start", "finish", "start", "finish", "start"}));
    }

    TEST_F(ScriptingNodeTest, ReEnablingMovesTheCallbackWithoutAttachingTwice)
    {
        Processor& first = MakeProcessor(std::make_shared<AnswersInTurn>(std::deque<Status>{}), UpdateLoop::Never,
                                         UpdateTime::Manual, "First");
        Journal journal = MakeJournal();
        auto event = std::make_unique<EventProcessorStart>();
        // Taken before the move below empties `event`; the trigger then owns the object, and this
        // reference lasts only as long as the trigger keeps it.
        EventProcessorStart& start = *event;
        start.SetProcessor(Common::GetGameObjectSelf::Create());
        VisualScripting::Trigger& trigger = first.GetGameObject().AddComponent<VisualScripting::Trigger>(
            std::move(event), List(std::make_unique<Note>(journal, "start")));

        // The second enabling finds the trigger already enabled. A callback left behind by the
        // disabling, or attached again by the repeated call, would make the single tick write more
        // than one note.
        trigger.SetEnabled(false);
        trigger.SetEnabled(true);
        trigger.SetEnabled(true);
        first.Tick();
        EXPECT_EQ(journal->size(), 1u);
        EXPECT_EQ(start.CachedProcessor(), &first);

        // Destroying the processor leaves the event with none, and nothing dangles.
        Engine::Object::Destroy(&first);
        // Only the processor component is destroyed, so the trigger on the same game object lives
        // on and `start` can still be read after the step.
        Step();
        EXPECT_EQ(start.CachedProcessor(), nullptr);
    }

    TEST_F(ScriptingNodeTest, ProcessorUpdateIteratesOnlyInManualMode)
    {
        struct Case
        {
            UpdateTime Mode;
            int RunsAfterTwoInstructions;
        };
        const Case cases[] = {{UpdateTime::Manual, 2}, {UpdateTime::Interval, 0}, {UpdateTime::EveryFrame, 0}};
        for (const Case& c : cases)
        {
            // A new graph and processor for each mode keep the run counts apart. Nothing steps the
            // scene in this loop, so the counted runs come from the instruction alone.
            auto graph = std::make_shared<AnswersInTurn>(std::deque<Status>{});
            Processor& agent = MakeProcessor(graph, UpdateLoop::Forever, c.Mode);
            InstructionProcessorUpdate update;
            update.SetProcessor(Points(agent));
            for (int i = 0; i < 2; ++i)
            {
                Engine::Task task = update.Run({});
                // The task is finished as soon as Run returns, also in the modes where the
                // instruction leaves the graph alone.
                EXPECT_EQ(task.Status(), Engine::TaskStatus::RanToCompletion);
            }
            EXPECT_EQ(graph->Runs, c.RunsAfterTwoInstructions) << static_cast<int>(c.Mode);
            EXPECT_EQ(update.Title(), "Update Agent");
        }
        InstructionProcessorUpdate nobody;
        EXPECT_EQ(nobody.Run({}).Status(), Engine::TaskStatus::RanToCompletion);
    }
}
