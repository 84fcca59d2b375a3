/*
 * Runs the opponent state machine from the Content folder in a scene of one object and compares
 * the logged lines with the course the fight should take. The scene has to be loaded before its
 * processors are traced, and the traces have to be in place before the steps. The log is read
 * once, after all the steps are done.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Components/ProcessorTrace.h"

#include "Engine/Scene/SceneLoader.h"
#include "Engine/Serialization/AssetDatabase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        using OpponentContentTest = BehaviorTest;

        // Matches whole lines, so a changed prefix or status makes the lookup fail even if the
        // rest agrees.
        bool Contains(const std::vector<std::string>& lines, const std::string& line)
        {
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        }
    }

    TEST_F(OpponentContentTest, TheOpponentsMachineFightsWithItsTreeAndStartsOverAfterItsExit)
    {
        Engine::AssetDatabase assets(std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content");
        const nlohmann::json scene = nlohmann::json::parse(R"({"m_Objects": [{"m_Name": "Opponent", "m_Components": [
            {"$type": "Processor", "m_Graph": {"$asset": "Behavior/OpponentStateMachine.json"}}]}]})");
        Engine::SceneLoader(m_Scene, assets).Load(scene, "opponent scene");
        // The vector owns the traces, so it stays in scope through the steps; dropping the result
        // would destroy them at once.
        std::vector<std::unique_ptr<ProcessorTrace>> traces = TraceProcessors(m_Scene);
        ASSERT_EQ(traces.size(), 1u);

        Step(10);
        const std::vector<std::string> lines = BehaviorLines(m_Scene);
        // Each line is looked up on its own, so the order in which they were logged is not
        // checked.
        for (const char* expected : {"Opponent: OpponentStateMachine starts",
                                     "Opponent: Watch:watch Ready -> Running",
                                     "Opponent: OpponentTree:fight Ready -> Running",
                                     "Opponent: behavior-tree:task:swing Ready -> Running",
                                     "Opponent: behavior-tree:decorator:combo Running -> Success",
                                     "Opponent: Rest:rest Ready -> Running",
                                     "Opponent: OpponentStateMachine finishes with Success"})
            EXPECT_TRUE(Contains(lines, expected)) << expected;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Opponent: OpponentStateMachine starts")), 2)
            << "started over after the exit";
        Processor* processor = m_Scene.Find("Opponent")->GetComponent<Processor>();
        EXPECT_EQ(processor->RuntimeData().Length(), 2u) << "the tree's parameters reach the machine's processor";
    }
}
