/*
 * Checks the component that runs an instruction list on a game object, in particular what happens
 * when it is run again while busy and where a fault ends up. Run hands back a task to await, while
 * Invoke starts the same work and leaves nobody to await it. The shared journal records which
 * instructions ran, and Step moves the frames on so that waiting instructions can finish.
 */
#include "Tests/Framework/VisualScripting/ScriptingFixture.h"

#include "Framework/VisualScripting/Actions.h"

#include "Engine/Core/Log.h"

namespace Veltrane::Runtime::VisualScripting::Testing
{
    namespace
    {
        using ActionsTest = ScriptingTest;
        using Lines = std::vector<std::string>;
    }

    TEST_F(ActionsTest, ANestedRunOfARunningActionsCompletesAtOnceInsteadOfRecursing)
    {
        Engine::GameObject& object = m_Scene.CreateGameObject("Combo");
        // Captured by reference in the instruction below, because the component does not exist
        // until its instructions are built. It must be set before the first run.
        Actions* self = nullptr;
        InstructionList::Items items;
        items.push_back(std::make_unique<InstructionNote>("step", true));
        // Starts the same component from inside its own run. Without the guard against re-entry
        // this would start the list again at its first instruction and repeat without end.
        items.push_back(std::make_unique<InstructionAwait>([&self](const Common::Args& args) {
            Engine::Task nested = self->Run(args);
            Journal().push_back(nested.IsCompleted() ? "nested done at once" : "nested running");
            return nested;
        }));
        // Keeps the run open for one frame, so that the checks between Run and Step can see it as
        // running.
        items.push_back(std::make_unique<InstructionWaitFrames>("w", 1));
        Actions& actions = object.AddComponent<Actions>(InstructionList(std::move(items)));
        self = &actions;

        Engine::Task run = actions.Run(Common::Args(&object));
        EXPECT_TRUE(actions.IsRunning());
        EXPECT_FALSE(run.IsCompleted()) << "the run can be awaited";
        EXPECT_TRUE(actions.Run(Common::Args(&object)).IsCompleted()) << "another run while it runs does nothing";
        Step();
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        EXPECT_FALSE(actions.IsRunning());
        // The note appears once, although Run was called three times: the nested call and the
        // second outer call both completed without starting the list.
        EXPECT_EQ(Journal(), (Lines{"step(Combo,Combo)", "nested done at once", "w:begin", "w:end"}));

        Journal().clear();
        actions.Invoke(Common::Args(&object));
        EXPECT_TRUE(actions.IsRunning()) << "a started run goes on without anyone awaiting it";
        Step();
        EXPECT_FALSE(actions.IsRunning());
        EXPECT_EQ(Journal(), (Lines{"step(Combo,Combo)", "nested done at once", "w:begin", "w:end"}));
    }

    TEST_F(ActionsTest, AFaultReachesWhoeverAwaitsTheRunAndIsLoggedWhenNobodyDoes)
    {
        Engine::GameObject& object = m_Scene.CreateGameObject("Broken");
        InstructionList::Items items;
        items.push_back(std::make_unique<InstructionFail>("snapped", false));
        Actions& actions = object.AddComponent<Actions>(InstructionList(std::move(items)));
        // Collects log entries from here on, so the order matters: the log must still be empty
        // after Run and gain the error only after Invoke.
        Engine::LogCapture log;
        // The fault stays in the returned task, and whoever holds that task is expected to look at
        // it. The earlier fault does not block the Invoke that follows.
        EXPECT_TRUE(actions.Run(Common::Args()).IsFaulted());
        EXPECT_TRUE(log.Entries().empty());
        actions.Invoke(Common::Args());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Actions 'Broken': snapped"));
    }
}
