/*
 * Checks the graph model piece by piece: identifiers and ports of nodes, lookup tables, the rule
 * for connecting ports, clearing of statuses, saving, and copying of settings. Single nodes come
 * from the factory, while graphs are put together with a builder and wired by hand, so no stored
 * file is needed. A wire is held by the output port as the identifier of the input port it leads
 * to, and the lookup and connection tests both rest on that. Statuses belong to a processor, so
 * the clearing test needs one as well.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeCycles.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Decorators/Decorators.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeComposite.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeDecorator.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeSubgraph.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/Shared/NodeTypes.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/ActionPlanPorts.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/StateMachinePorts.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineState.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        using GraphModelTest = BehaviorTest;

        // An output port of a class derived from an accepted one.
        class DerivedCompositeOutput : public OutputPortBehaviorTreeComposite
        {
        };
    }

    TEST_F(GraphModelTest, ANewNodeHasItsOwnIdentifierAndThePortsOfItsClass)
    {
        std::unique_ptr<NodeBehaviorTreeComposite> first = NodeFactory::Create<NodeBehaviorTreeComposite>();
        std::unique_ptr<NodeBehaviorTreeComposite> second = NodeFactory::Create<NodeBehaviorTreeComposite>();
        // A length of 36 tells a generated identifier from the short ones the tests write by hand,
        // such as "twin".
        EXPECT_EQ(first->Id().String().size(), 36u);
        EXPECT_FALSE(first->Id() == second->Id());
        // Asserted rather than expected, because the lines below index element 0, which an empty
        // list does not have.
        ASSERT_EQ(first->Ports().Inputs().size(), 1u);
        ASSERT_EQ(first->Ports().Outputs().size(), 1u);
        EXPECT_NE(dynamic_cast<InputPortBehaviorTreeDefault*>(first->Ports().Inputs()[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<OutputPortBehaviorTreeComposite*>(first->Ports().Outputs()[0].get()), nullptr);
        EXPECT_EQ(first->Ports().Inputs()[0]->Id().Value().size(), 36u);
        EXPECT_FALSE(first->Ports().Inputs()[0]->Id() == second->Ports().Inputs()[0]->Id());
        EXPECT_TRUE(first->Ports().Outputs()[0]->Connections().empty());

        std::unique_ptr<NodeBehaviorTreeTask> task = NodeFactory::Create<NodeBehaviorTreeTask>();
        EXPECT_EQ(task->ToString(), "behavior-tree:task:" + task->Id().String());
        EXPECT_TRUE(task->Ports().Outputs().empty());
    }

    TEST_F(GraphModelTest, EachOfTheNineteenNodeClassesAnswersItsOwnTypeIdentifier)
    {
        struct Case
        {
            const char* Class;
            const char* TypeId;
        };
        const std::vector<Case> cases = {
            {"NodeBehaviorTreeEntry", "behavior-tree:entry"},
            {"NodeBehaviorTreeComposite", "behavior-tree:composite"},
            {"NodeBehaviorTreeDecorator", "behavior-tree:decorator"},
            {"NodeBehaviorTreeTask", "behavior-tree:task"},
            {"NodeBehaviorTreeSubgraph", "behavior-tree:subgraph"},
            {"NodeStateMachineEnter", "state-machine:enter"},
            {"NodeStateMachineExit", "state-machine:exit"},
            {"NodeStateMachineState", "state-machine:state"},
            {"NodeStateMachineSubgraph", "state-machine:subgraph"},
            {"NodeStateMachineConditions", "state-machine:conditions"},
            {"NodeStateMachineElbow", "state-machine:elbow"},
            {"NodeUtilityBoardRoot", "utility-board:root"},
            {"NodeUtilityBoardTask", "utility-board:task"},
            {"NodeUtilityBoardSubgraph", "utility-board:subgraph"},
            {"NodeActionPlanRoot", "action-plan:root"},
            {"NodeActionPlanTaskInstructions", "action-plan:task"},
            {"NodeActionPlanTaskSubgraph", "action-plan:subgraph"},
            {"NodeActionPlanPreConditions", "action-plan:pre-conditions"},
            {"NodeActionPlanPostConditions", "action-plan:post-conditions"},
        };
        // Identifiers gather in a set, where equal ones collapse: if two classes answered the same
        // one, the size would end at 18 and the count below would fail.
        std::set<std::string> seen;
        for (const Case& c : cases)
        {
            const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find(c.Class);
            ASSERT_NE(record, nullptr) << c.Class;
            std::unique_ptr<TNode> node = record->Create<TNode>();
            ASSERT_NE(node, nullptr) << c.Class;
            EXPECT_EQ(node->TypeId().String(), c.TypeId) << c.Class;
            seen.insert(node->TypeId().String());
        }
        EXPECT_EQ(seen.size(), 19u);
        // Ties the table above to NodeTypes::ALL: a twentieth entry there fails this line until
        // the cases and both counts are extended.
        EXPECT_EQ(std::size(NodeTypes::ALL), 19u);
    }

    TEST_F(GraphModelTest, LookupsFindNodesByIdentifierAndByPortAndAreBuiltOnce)
    {
        GraphBuilder<BehaviorTree> tree;
        auto& entry = tree.Add<NodeBehaviorTreeEntry>();
        auto& earlier = tree.Add<NodeBehaviorTreeTask>();
        auto& later = tree.Add<NodeBehaviorTreeTask>();
        Wire(entry, later);
        // Two nodes of equal identifier: the later one in the array is found.
        nlohmann::json same = {{"m_Id", "twin"}};
        // The stored text holds only an identifier, so the ports stay as they were and the wire to
        // the later node survives.
        Engine::FromJson(same, earlier);
        Engine::FromJson(same, later);

        // The nodes were renamed after they were added, yet the new name is found, so the table is
        // built no earlier than the rename. Both share one key, and the later entry wins.
        EXPECT_EQ(tree->GetFromNodeId("twin"), &later);
        EXPECT_EQ(tree->GetFromNodeId("unknown"), nullptr);
        EXPECT_EQ(tree->GetFromPortId(entry.Ports().Outputs()[0]->Id()), &entry) << "an output port finds its own node";
        // The connection holds the identifier of the input port at the far end, so the lookup
        // leads to the node that owns that input.
        EXPECT_EQ(tree->GetFromPortId(entry.Ports().Outputs()[0]->Connections()[0]), &later) << "a wire finds its far end";
        EXPECT_EQ(tree->GetFromPortId(Connection("unknown")), nullptr);

        // Added once the lookups above have built the tables, so neither its identifier nor its
        // port is known to them. Nodes must be in the graph before its first lookup.
        auto& added = tree.Add<NodeBehaviorTreeTask>();
        EXPECT_EQ(tree->GetFromNodeId(added.Id()), nullptr) << "the table is not rebuilt";
        EXPECT_EQ(tree->GetFromPortId(added.Ports().Inputs()[0]->Id()), nullptr);
    }

    TEST_F(GraphModelTest, AnInputPortAcceptsExactlyTheOutputClassesOfItsList)
    {
        InputPortBehaviorTreeDefault input;
        InputPortBehaviorTreeDefault other;
        OutputPortBehaviorTreeComposite composite;
        OutputPortBehaviorTreeDefault single;
        DerivedCompositeOutput derived;
        OutputPortStateMachineMultiple stateMachine;
        single.Connections().push_back(input.Id());

        EXPECT_FALSE(input.CanConnectFrom(nullptr));
        EXPECT_TRUE(input.CanConnectFrom(&composite));
        EXPECT_FALSE(input.CanConnectFrom(&single)) << "already wired to this input";
        EXPECT_TRUE(other.CanConnectFrom(&single)) << "allowances are not consulted";
        // The class has to match exactly; a check by dynamic_cast would let this port through,
        // since it derives from the accepted composite output.
        EXPECT_FALSE(input.CanConnectFrom(&derived)) << "a class derived from an accepted one";
        EXPECT_FALSE(input.CanConnectFrom(&stateMachine));

        InputPortActionPlanPreConditions pre;
        EXPECT_TRUE(pre.CanConnectFrom(&*std::make_unique<OutputPortActionPlanPreConditions>()));
        EXPECT_FALSE(pre.CanConnectFrom(&*std::make_unique<OutputPortActionPlanPostConditions>()));
    }

    TEST_F(GraphModelTest, PortsAreFoundByIdentifierOnlyWhenOfTheAskedClass)
    {
        std::unique_ptr<NodeStateMachineState> state = NodeFactory::Create<NodeStateMachineState>();
        // The identifier belongs to an input of class InputPortStateMachineMultiple. Asking for
        // another input class gives null, and so does asking among the outputs, though the
        // identifier itself exists.
        const Connection& input = state->Ports().Inputs()[0]->Id();
        EXPECT_NE(state->Ports().GetInput<InputPortStateMachineMultiple>(input), nullptr);
        EXPECT_EQ(state->Ports().GetInput<InputPortStateMachineSingle>(input), nullptr);
        EXPECT_EQ(state->Ports().GetOutput<OutputPortStateMachineMultiple>(input), nullptr);
    }

    TEST_F(GraphModelTest, ClearingResetsStatusesBelowANodeAndLeavesRuntimeValues)
    {
        Processor& processor = Bare();
        GraphBuilder<BehaviorTree> nested;
        auto& nestedEntry = nested.Add<NodeBehaviorTreeEntry>();
        // Nothing leads to this node, yet it is expected to be cleared: a nested graph is reset as
        // a whole, not by following its wires.
        auto& unwired = nested.Add<ScriptedNode>();

        GraphBuilder<BehaviorTree> tree;
        auto& decorator = tree.Add<NodeBehaviorTreeDecorator>();
        auto& composite = tree.Add<NodeBehaviorTreeComposite>();
        auto& subgraph = tree.Add<NodeBehaviorTreeSubgraph>();
        // Left without a wire in the outer graph, so it shows that clearing there follows the
        // wires down from the given node and goes no further.
        auto& aside = tree.Add<ScriptedNode>();
        subgraph.SetGraph(nested.Shared());
        Wire(decorator, composite);
        Wire(composite, subgraph);

        const std::vector<TNode*> all = {&decorator, &composite, &subgraph, &aside, &nestedEntry, &unwired};
        tree->Compile();
        nested->Compile();
        // All nodes are put at Success first, so a Ready found later has to come from the clearing
        // and not from a default.
        for (TNode* node : all) processor.RuntimeData().SetStatus(*node, Status::Success);
        auto cycles = std::make_shared<ValueBehaviorTreeCycles>();
        // Raised to 1 so that a reset to zero would show in the last check.
        cycles->Increase();
        processor.RuntimeData().SetValue(decorator, cycles);

        decorator.ClearNodes(processor, *tree);
        for (TNode* node : std::vector<TNode*>{&decorator, &composite, &subgraph, &nestedEntry, &unwired})
            EXPECT_EQ(node->GetStatus(processor), Status::Ready) << node->ToString();
        EXPECT_EQ(aside.GetStatus(processor), Status::Success) << "not below the decorator";
        EXPECT_EQ(cycles->Cycles(), 1);
    }

    TEST_F(GraphModelTest, SavingGivesANewIdentifierToANodeOrPortThatHasNone)
    {
        GraphBuilder<BehaviorTree> tree;
        auto& entry = tree.Add<NodeBehaviorTreeEntry>();
        const nlohmann::json blank = nlohmann::json::parse(R"({"m_Id": "", "m_Ports": {"m_Inputs": [],
            "m_Outputs": [{"$type": "OutputPortBehaviorTreeDefault", "m_Id": ""}]}})");
        Engine::FromJson(blank, entry);
        // Loading does not make up for the blank identifier; it is filled in when the node is
        // saved.
        EXPECT_TRUE(entry.Id().IsEmpty());
        // Saving also changes the live node: the new identifier is stored in it as well as written
        // out, so the two agree, as the last check shows.
        nlohmann::json saved = Engine::ToJson(entry);
        EXPECT_EQ(saved["m_Id"].get<std::string>().size(), 36u);
        EXPECT_EQ(saved["m_Ports"]["m_Outputs"][0]["m_Id"].get<std::string>().size(), 36u);
        EXPECT_EQ(entry.Id().String(), saved["m_Id"].get<std::string>());
    }

    TEST_F(GraphModelTest, CopyFromTakesTheSettingsOfANodeOfTheSameClassOnly)
    {
        std::unique_ptr<NodeBehaviorTreeDecorator> source = NodeFactory::Create<NodeBehaviorTreeDecorator>();
        source->SetDecorator(std::make_unique<DecoratorRepeat>(Common::PropertyGetDecimal(3.0)));
        std::unique_ptr<NodeBehaviorTreeDecorator> target = NodeFactory::Create<NodeBehaviorTreeDecorator>();
        // The source here is a task node, so the target keeps the DecoratorInvert a new decorator
        // node starts with. The task lives until the end of the statement, long enough for the
        // copy.
        target->CopyFrom(NodeFactory::Create<NodeBehaviorTreeTask>().get());
        EXPECT_NE(dynamic_cast<const DecoratorInvert*>(target->Decorator()), nullptr) << "another class copies nothing";
        target->CopyFrom(source.get());
        EXPECT_NE(dynamic_cast<const DecoratorRepeat*>(target->Decorator()), nullptr);
        EXPECT_FALSE(target->Id() == source->Id()) << "the identity is not a setting";
    }
}
