/*
 * Loads stored graphs from the test data and checks the result: wires and nested graphs, the way
 * stored fields are laid over what a new node already has, a save and load that agree, and the
 * refusal of malformed files. Each test opens its own asset database, so no graph loaded by one
 * test is seen by another. Nested graphs are named in the files by path and are loaded through
 * that same database.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeComposite.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeSubgraph.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/StateMachinePorts.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineElbow.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineExit.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineState.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/AssetDatabase.h"
#include "Engine/Serialization/SerializationError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        // The test data has a Content folder of its own, apart from the one at the source root.
        std::filesystem::path ContentRoot()
        {
            return std::filesystem::path(VELTRANE_SOURCE_DIR) / "Tests" / "Behavior" / "Data" / "Content";
        }

        using GraphLoadingTest = BehaviorTest;
    }

    TEST_F(GraphLoadingTest, ABehaviorTreeLoadsWithItsNodesWiresSubgraphsAndParameters)
    {
        Engine::AssetDatabase assets(ContentRoot());
        std::shared_ptr<BehaviorTree> tree = assets.Load<BehaviorTree>("Trees/Patrol.json");
        ASSERT_EQ(tree->Nodes().size(), 5u);
        auto* choose = dynamic_cast<NodeBehaviorTreeComposite*>(tree->GetFromNodeId("choose"));
        ASSERT_NE(choose, nullptr);
        EXPECT_EQ(choose->StopMode(), Stop::WhenComplete);
        EXPECT_EQ(choose->Position(), Engine::Vector2(0.0f, -100.0f));
        EXPECT_EQ(tree->GetFromPortId(Connection("again-in")), tree->GetFromNodeId("again"));
        auto* leaf = dynamic_cast<NodeBehaviorTreeSubgraph*>(tree->GetFromNodeId("leaf"));
        ASSERT_NE(leaf, nullptr);
        // Compares addresses: asking the same database for the same path gives the one graph it
        // already holds, so the nested graph is shared and not loaded twice.
        EXPECT_EQ(leaf->Subgraph(), assets.Load<BehaviorTree>("Trees/Leaf.json").get());
        EXPECT_EQ(leaf->ToString(), "Leaf:leaf");

        Processor& processor = MakeProcessor(tree, UpdateLoop::Never);
        EXPECT_EQ(processor.RuntimeData().Length(), 2u) << "the tree's parameter and its subgraph's";
        Step(6);
        EXPECT_EQ(processor.Status(), Status::Success) << "two cycles of the task, then the subgraph";
        EXPECT_EQ(tree->GetFromNodeId("step")->GetStatus(processor), Status::Success);
    }

    TEST_F(GraphLoadingTest, LoadingBuildsEachNodeThroughTheFactoryBeforeItsStoredFieldsApply)
    {
        Engine::AssetDatabase assets(ContentRoot());
        std::shared_ptr<StateMachine> machine = assets.Load<StateMachine>("Machines/Guard.json");
        // Stored without ports: it keeps the ports its class makes.
        TNode* exit = machine->Nodes()[StateMachine::INDEX_EXIT].get();
        ASSERT_EQ(exit->Ports().Inputs().size(), 1u);
        EXPECT_NE(dynamic_cast<InputPortStateMachineMultiple*>(exit->Ports().Inputs()[0].get()), nullptr);
        EXPECT_EQ(exit->Ports().Inputs()[0]->Id().Value().size(), 36u);
        // Stored with ports: the stored ones, with their sides.
        auto* bend = dynamic_cast<NodeStateMachineElbow*>(machine->GetFromNodeId("bend"));
        ASSERT_NE(bend, nullptr);
        EXPECT_EQ(bend->Direction(), PortPosition::Top);
        EXPECT_EQ(bend->Ports().Inputs()[0]->Position(), PortPosition::Bottom);
        // The identifier comes from the file and is not made anew, since wires in the file refer
        // to ports by it.
        EXPECT_EQ(bend->Ports().Inputs()[0]->Id(), Connection("bend-in"));
        auto* idle = dynamic_cast<NodeStateMachineState*>(machine->GetFromNodeId("idle"));
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle->CheckMode(), Check::EveryFrame);
        EXPECT_EQ(idle->ToString(), "Idle:idle");
    }

    TEST_F(GraphLoadingTest, AGraphSavesAndLoadsBackTheSame)
    {
        Engine::AssetDatabase assets(ContentRoot());
        std::shared_ptr<BehaviorTree> tree = assets.Load<BehaviorTree>("Trees/Patrol.json");
        // The context hands the database to the archive; the nested graph is written as a path and
        // needs it to be found again on loading.
        Engine::ArchiveContext context(&assets);
        nlohmann::json saved = Engine::ToJson(*tree, &context);
        BehaviorTree again;
        Engine::FromJson(saved, again, "saved", &context);
        // Comparing the JSON covers node order, settings and identifiers in one go; a node that
        // got a new identifier on loading would make the two differ.
        EXPECT_EQ(Engine::ToJson(again, &context), saved);
        EXPECT_EQ(saved["m_Nodes"][4]["m_Graph"]["$asset"], "Trees/Leaf.json");
        EXPECT_EQ(saved["m_Nodes"][1]["m_Composite"]["$type"], "CompositeSequence");
    }

    TEST_F(GraphLoadingTest, MalformedGraphsAreRefusedNamingTheFileAndTheField)
    {
        struct Case
        {
            const char* Path;
            // The file at fault can differ from the one asked for: Bad/NestA.json is loaded, but
            // the reference that closes the circle stands in NestB.json, so the error names that
            // one.
            const char* File;
            std::vector<std::string> Mentions;
        };
        // Places are JSON pointers, counted from zero:
        // /m_Nodes/2/m_Ports/m_Outputs/0/m_Connections/0 is the first wire of the first output
        // port of the third node.
        const std::vector<Case> cases = {
            {"Bad/TreeCycle.json", "Content/Bad/TreeCycle.json",
             {"/m_Nodes/2/m_Ports/m_Outputs/0/m_Connections/0", "cycle", "'a' -> 'b' -> 'a'"}},
            {"Bad/MachineOneNode.json", "Content/Bad/MachineOneNode.json", {"/m_Nodes", "enter node", "exit node"}},
            {"Bad/MachineWrongOrder.json", "Content/Bad/MachineWrongOrder.json",
             {"/m_Nodes/0", "NodeStateMachineEnter", "NodeStateMachineExit"}},
            {"Bad/SelfNesting.json", "Content/Bad/SelfNesting.json", {"/m_Nodes/1/m_Graph", "cycle"}},
            {"Bad/NestA.json", "Content/Bad/NestB.json", {"/m_Nodes/2/m_Graph", "cycle", "Bad/NestA.json"}},
            {"Bad/EmptyNode.json", "Content/Bad/EmptyNode.json", {"/m_Nodes/1", "empty"}},
            {"Bad/UnknownNode.json", "Content/Bad/UnknownNode.json", {"/m_Nodes/0", "NodeBehaviorTreeTeleport"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Path);
            Engine::AssetDatabase assets(ContentRoot());
            try
            {
                assets.Load<Graph>(c.Path);
                // Reached only if nothing was thrown. It records the failure without leaving the
                // test, so the remaining cases still run.
                ADD_FAILURE() << "loaded";
            }
            catch (const Engine::SerializationError& error)
            {
                EXPECT_EQ(error.File(), c.File);
                const std::string text = error.what();
                // Just the listed parts have to occur in the message, so the rest of its wording
                // is free to change.
                for (const std::string& mention : c.Mentions) EXPECT_NE(text.find(mention), std::string::npos) << text;
            }
            EXPECT_FALSE(assets.IsLoaded(c.Path)) << "nothing half-loaded is kept";
        }
    }
}
