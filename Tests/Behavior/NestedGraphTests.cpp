/*
 * Runs graph assets that hold other graph assets, then checks the state the processor keeps for
 * outer and inner graphs alike. Each case names an asset, a number of frames and a check; the loop
 * loads the asset, gives it to a processor of its own, steps the frames and hands both to the
 * check. Since state belongs to a processor, a check has to read through the one made for its
 * case.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Classes/Data/Values/ValueStateMachineEnter.h"

#include "Engine/Serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        std::filesystem::path ContentRoot()
        {
            return std::filesystem::path(VELTRANE_SOURCE_DIR) / "Tests" / "Behavior" / "Data" / "Content";
        }

        using NestedGraphTest = BehaviorTest;

        // The current node a machine keeps for the processor.
        std::string CurrentOf(const Graph& machine, const Processor& processor)
        {
            // The value is looked up under the machine's first node, so the enter node has to come
            // first, and a machine without nodes must not be passed, as front() needs one. A null
            // value means the processor holds none of this kind for that node.
            auto enter = machine.Nodes().front()->GetValue<ValueStateMachineEnter>(processor);
            return enter ? enter->CurrentNodeId().String() : "(none)";
        }
    }

    // Hand-written assets use readable identifiers ("enter", "loop-in"), so nested assets share them:
    // run-time state is kept per asset, and no walk follows a wire outside the asset that holds it.
    TEST_F(NestedGraphTest, NestedAssetsWithEqualIdentifiersKeepApartAndAnAssetNestedTwiceShares)
    {
        struct Case
        {
            const char* Name;
            const char* File;
            int Frames;
            std::function<void(const Graph&, Processor&)> Check;
        };
        // Declared before the cases because their checks capture it by reference. They load the
        // inner asset from it again to ask for the state that the nested run stored.
        Engine::AssetDatabase assets(ContentRoot());
        const std::vector<Case> cases = {
            {"an inner tree wired to its own port 'loop-in' under a running decorator whose port is also "
             "'loop-in': clearing the decorator ends",
             "Nested/LoopOuter.json", 4,
             [&](const Graph&, Processor& processor) {
                 const auto inner = assets.Load<BehaviorTree>("Nested/LoopInner.json");
                 EXPECT_EQ(processor.Status(), Status::Running);
                 EXPECT_EQ(inner->GetFromNodeId("work")->GetStatus(processor), Status::Ready)
                     << "its second success cleared by the decorator";
             }},
            {"two machines with the enter node 'enter': each keeps its own current node", "Nested/MachineOuter.json", 3,
             [&](const Graph& outer, Processor& processor) {
                 const auto inner = assets.Load<StateMachine>("Nested/MachineInner.json");
                 EXPECT_EQ(CurrentOf(outer, processor), "nest");
                 EXPECT_EQ(CurrentOf(*inner, processor), "idle");
                 EXPECT_EQ(outer.GetFromNodeId("nest")->GetStatus(processor), Status::Running);
             }},
            {"one tree nested twice: the second place finds what the first left behind", "Nested/Twice.json", 2,
             [&](const Graph& outer, Processor& processor) {
                 EXPECT_EQ(processor.Status(), Status::Success) << "the second subgraph answers the shared Success";
                 EXPECT_EQ(outer.GetFromNodeId("second")->GetStatus(processor), Status::Success);
             }},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            std::shared_ptr<Graph> graph = assets.Load<Graph>(c.File);
            // With Never a finished graph is not restarted, so the Success of the twice-nested
            // tree still stands when its check reads it.
            Processor& processor = MakeProcessor(graph, UpdateLoop::Never);
            Step(c.Frames);
            c.Check(*graph, processor);
        }
    }
}
