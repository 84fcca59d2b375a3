/*
 * Checks how a processor's parameter table comes about and what may change it afterwards.
 * Overrides are added first; startup then walks the graph and its nested graphs, makes one list
 * entry for each declared parameter, taking the matching override's value where there is one, and
 * fills a table that holds one value per name. The first test drives RuntimeData alone through a
 * table of cases, the second goes through a processor to show that later writes and restarts leave
 * the asset as it was.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Classes/Data/Parameter.h"
#include "Behavior/Runtime/Classes/Data/RuntimeData.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeSubgraph.h"

#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/Values.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        std::unique_ptr<Parameter> Number(const std::string& name, double value)
        {
            return std::make_unique<Parameter>(name, std::make_unique<Variables::ValueNumber>(value));
        }

        std::unique_ptr<Parameter> Text(const std::string& name, const std::string& value)
        {
            return std::make_unique<Parameter>(name, std::make_unique<Variables::ValueString>(value));
        }

        // A tree declaring the given parameters, whose subgraph nodes run the given graphs.
        std::shared_ptr<BehaviorTree> Declaring(std::vector<std::unique_ptr<Parameter>> parameters,
                                                std::vector<std::shared_ptr<Graph>> subgraphs = {})
        {
            GraphBuilder<BehaviorTree> tree;
            tree.Add<NodeBehaviorTreeEntry>();
            // Parameters are owned through unique pointers, so each one moves into the tree and
            // the vector is left holding nulls.
            for (auto& parameter : parameters) tree->Data().Add(std::move(parameter));
            // One node is added per entry, so the same graph listed twice gives two nodes that run
            // it. The nodes are left without wires; the merge finds their graphs through the nodes
            // and not by following the flow.
            for (auto& subgraph : subgraphs) tree.Add<NodeBehaviorTreeSubgraph>().SetGraph(subgraph);
            return tree.Shared();
        }

        // Reads the list in its own order, each entry as "name: value", so one comparison covers
        // names, values, order and duplicates.
        std::vector<std::string> Titles(const RuntimeData& data)
        {
            std::vector<std::string> titles;
            for (const auto& parameter : data.Overrides()) titles.push_back(parameter->Title());
            return titles;
        }

        // Reads the table by name, where the list's duplicates have come down to one value. The
        // fallback text keeps an absent name apart from a parameter whose value prints as empty.
        std::string Read(const RuntimeData& data, const char* name)
        {
            std::optional<Variables::DynamicValue> value = data.GetParameter(Engine::PropertyName(name));
            return value ? value->ToString() : "(no parameter)";
        }

        using ParameterMergeTest = BehaviorTest;
    }

    TEST_F(ParameterMergeTest, OverridesMergeWithTheParametersOfTheGraphAndEveryNestedGraph)
    {
        struct Case
        {
            const char* Name;
            // Graph and overrides come from factories because a const Case cannot give up
            // parameters held by unique pointers; each call makes new ones that the loop may move
            // away.
            std::function<std::shared_ptr<Graph>()> MakeGraph;
            std::function<std::vector<std::unique_ptr<Parameter>>()> Overrides;
            std::vector<std::string> Merged;
            std::vector<std::pair<const char*, std::string>> Table;
        };
        auto none = [] { return std::vector<std::unique_ptr<Parameter>>{}; };
        // Makes a factory out of factories. The fold over the comma runs them from left to right,
        // which matters for the case where the later of two equal overrides has to win.
        auto list = [](auto... parameters) {
            return [=] {
                std::vector<std::unique_ptr<Parameter>> made;
                (made.push_back(parameters()), ...);
                return made;
            };
        };
        auto speed = [](double value) { return [=] { return Number("speed", value); }; };
        auto oneSpeed = [] {
            std::vector<std::unique_ptr<Parameter>> declared;
            declared.push_back(Number("speed", 1.0));
            return declared;
        };

        // Merged is the list after startup and Table what a lookup by name gives. They differ when
        // a name is declared twice: without an override the list keeps 1 and 2, while the table
        // stores 1, then 2 over it, and answers 2. An override needs both name and type to match:
        // the text "fast" leaves the number at 1.
        const std::vector<Case> cases = {
            {"an override of equal name and type applies",
             [&] { return Declaring(oneSpeed()); }, list(speed(4.0)), {"speed: 4"}, {{"speed", "4"}}},
            {"an override of another type is not applied and disappears",
             [&] { return Declaring(oneSpeed()); }, list([] { return Text("speed", "fast"); }), {"speed: 1"},
             {{"speed", "1"}}},
            {"of two overrides of equal name and type the later applies",
             [&] { return Declaring(oneSpeed()); }, list(speed(4.0), speed(6.0)), {"speed: 6"}, {{"speed", "6"}}},
            {"an override that matches nothing is dropped",
             [&] { return Declaring(oneSpeed()); }, list([] { return Number("range", 3.0); }), {"speed: 1"},
             {{"speed", "1"}, {"range", "(no parameter)"}}},
            {"a graph and its subgraph declaring one name both take the override",
             [&] { return Declaring(oneSpeed(), {Declaring([] {
                                                     std::vector<std::unique_ptr<Parameter>> declared;
                                                     declared.push_back(Number("speed", 2.0));
                                                     return declared;
                                                 }())}); },
             list(speed(5.0)), {"speed: 5", "speed: 5"}, {{"speed", "5"}}},
            {"without an override the table keeps the subgraph's default, later in walk order",
             [&] { return Declaring(oneSpeed(), {Declaring([] {
                                                     std::vector<std::unique_ptr<Parameter>> declared;
                                                     declared.push_back(Number("speed", 2.0));
                                                     return declared;
                                                 }())}); },
             none, {"speed: 1", "speed: 2"}, {{"speed", "2"}}},
            {"a subgraph nested twice is walked once",
             [&] {
                 std::vector<std::unique_ptr<Parameter>> declared;
                 declared.push_back(Number("range", 3.0));
                 std::shared_ptr<Graph> shared = Declaring(std::move(declared));
                 // The two subgraph nodes hold the same pointer. Walking it twice would list
                 // "range: 3" twice.
                 return Declaring(oneSpeed(), {shared, shared});
             },
             none, {"speed: 1", "range: 3"}, {{"speed", "1"}, {"range", "3"}}},
            {"without a graph the overrides stay as stored", [] { return std::shared_ptr<Graph>(); },
             list(speed(4.0), [] { return Text("mood", "calm"); }), {"speed: 4", "mood: calm"},
             {{"speed", "4"}, {"mood", "calm"}}},
        };

        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            std::shared_ptr<Graph> graph = c.MakeGraph();
            RuntimeData data;
            // Overrides have to be in place before OnStartup, since the merge happens there.
            // Afterwards Overrides() no longer returns what was added but the merged list, with
            // the unmatched ones gone.
            for (auto& parameter : c.Overrides()) data.AddOverride(std::move(parameter));
            // In the last case the pointer is null, so there are no declarations to match and the
            // stored overrides themselves fill the table.
            data.OnStartup(graph.get());
            EXPECT_EQ(Titles(data), c.Merged);
            // The length counts list entries and not distinct names: two declarations of speed
            // count as 2.
            EXPECT_EQ(data.Length(), c.Merged.size());
            for (const auto& [name, value] : c.Table) EXPECT_EQ(Read(data, name), value) << name;
        }
    }

    TEST_F(ParameterMergeTest, TheTableHoldsCopiesThatOnlySetParameterChanges)
    {
        std::vector<std::unique_ptr<Parameter>> declared;
        declared.push_back(Number("speed", 1.0));
        std::shared_ptr<BehaviorTree> tree = Declaring(std::move(declared));
        // No frame is stepped in this test; the parameters are ready as soon as the processor has
        // been made.
        Processor& processor = MakeProcessor(tree);
        RuntimeData& data = processor.RuntimeData();
        int changes = 0;
        data.EventChangeParameter.Subscribe([&changes] { ++changes; });

        // SetParameter changes names the table already has and does not add new ones, so a
        // misspelt name leaves no trace.
        data.SetParameter(Engine::PropertyName("unknown"), Variables::DynamicValue(3.0));
        EXPECT_EQ(changes, 0) << "an unknown name raises nothing";
        EXPECT_FALSE(data.GetParameter(Engine::PropertyName("unknown")).has_value());

        data.SetParameter(Engine::PropertyName("speed"), Variables::DynamicValue(7.5));
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(Read(data, "speed"), "7.5");
        // The asset can be run by other processors too, so a write has to stay in this processor's
        // copy: 7.5 in the table, 1.0 in the tree.
        EXPECT_EQ(tree->Data().List().front()->Get().AsNumber(), 1.0) << "the asset's parameter never changes";

        // Restart resets the run state of the nodes; had it merged again, speed would be back at
        // the declared 1.
        processor.Restart();
        EXPECT_EQ(Read(data, "speed"), "7.5") << "a restart keeps the parameters";
    }
}
