/*
 * Compares a tree pass over the built-in node classes with the same tree run through virtual
 * calls, and checks some edits made while a processor exists. Trace builds a random tree from a
 * seed, runs it for a fixed number of ticks in a scene of its own and writes one line of state for
 * each tick; the lines of both forms must be equal. That works only while both forms draw the same
 * random numbers in the same order, for the shape as well as for later edits and flag flips. The
 * smaller tests swap a node's composite after the compile, count the calls that reach a derived
 * class, and store new statuses from an event handler during a pass.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeParallel.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSelector.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Composites/CompositeSequence.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/Decorators/Decorators.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeComposite.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeDecorator.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeEntry.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeTask.h"

#include "Engine/Core/Random.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        // Classes derived from the built-in ones and adding nothing: a tree pass runs them through their
        // virtual Run and Cancel, so a tree made of them shows what the pass must match.
        class UsualEntry : public NodeBehaviorTreeEntry
        {
        };
        class UsualComposite : public NodeBehaviorTreeComposite
        {
        };
        class UsualTask : public NodeBehaviorTreeTask
        {
        };

        // A random tree over every kind a pass meets: the built-in selectors, sequences and tasks, and
        // nodes that take the usual way (conditioned nodes, parallels, decorators, a scripted leaf).
        // Made twice from one seed, once of built-in classes and once of the derived ones above.
        class RandomTree
        {
        public:
            RandomTree(uint32_t seed, bool usual) : m_Random(seed), m_Usual(usual)
            {
                // The cast gives both branches of the conditional one common type, TNode. The
                // entry is added first and so leads Nodes().
                TNode& entry = usual ? static_cast<TNode&>(Add<UsualEntry>()) : Add<NodeBehaviorTreeEntry>();
                Wire(entry, Make(0));
            }

            const std::shared_ptr<BehaviorTree>& Shared() const { return m_Tree.Shared(); }
            // In order of creation, a parent before its children. Both forms of a tree share this
            // order, so the columns of their traces line up.
            const std::vector<TNode*>& Nodes() const { return m_Nodes; }
            // Flips the flags the conditions read, the same way in both trees.
            void Flip()
            {
                // True three times in four. One draw is made for each flag, and both forms hold
                // equally many flags, so their generators stay in step.
                for (const std::shared_ptr<bool>& flag : m_Flags) *flag = Pick(4) != 0;
            }
            // Edits wires after the compile: drops a composite's last wire or wires its first child twice.
            void EditWires()
            {
                for (TNode* node : m_Composites)
                {
                    // The list of wires itself, not a copy, so the change reaches a tree that a
                    // processor may already have compiled.
                    std::vector<Connection>& wires = node->Ports().Outputs().front()->Connections();
                    // Drawn for every composite, even when the edit turns out not to apply, so the
                    // number of draws does not depend on the wires.
                    const uint32_t edit = Pick(4);
                    // With wires a, b, c a draw of 0 leaves a, b and a draw of 1 gives a, b, c, a;
                    // 2 and 3 change nothing. A composite keeps at least one wire.
                    if (edit == 0 && wires.size() > 1) wires.pop_back();
                    else if (edit == 1 && !wires.empty()) wires.push_back(wires.front());
                }
            }

        private:
            // The distribution includes both ends, hence count - 1: Pick(4) gives 0 to 3. The
            // count must be at least 1, as 0 would wrap round to the largest uint32_t.
            uint32_t Pick(uint32_t count) { return std::uniform_int_distribution<uint32_t>(0, count - 1)(m_Random); }

            template <class T>
            T& Add()
            {
                // The reference must stay valid while more nodes are added, because Make wires a
                // parent after its child's whole subtree exists.
                T& node = m_Tree.Add<T>();
                m_Nodes.push_back(&node);
                return node;
            }

            // Gives about one node in five a condition. The flag is shared between the condition
            // and m_Flags, which is how Flip changes what the condition reads. It starts true, so
            // a tree that is never flipped has its conditions met.
            template <class T>
            void MaybeCondition(T& node)
            {
                if (Pick(5) != 0) return;
                auto flag = std::make_shared<bool>(true);
                m_Flags.push_back(flag);
                node.Conditions().Add(std::make_unique<Flag>(flag));
                node.SetStop(Pick(2) == 0 ? Stop::Immediately : Stop::WhenComplete);
            }

            // Makes a node and, by recursion, everything below it. Any change in the order or
            // number of Pick calls gives other trees for the same seeds, and a draw made in only
            // one of the two forms would make them differ.
            TNode& Make(int depth)
            {
                // Above depth 4 half of the nodes are composites, an eighth each are decorators
                // and scripted leaves, and a quarter are tasks. From depth 4 on only 6 or 7 can
                // come out, both of them tasks, which ends the recursion.
                const uint32_t kind = depth >= 4 ? 6 + Pick(2) : Pick(8);
                switch (kind)
                {
                    case 0:
                    case 1:
                    case 2:
                    case 3:
                    {
                        NodeBehaviorTreeComposite& node =
                            m_Usual ? static_cast<NodeBehaviorTreeComposite&>(Add<UsualComposite>()) : Add<NodeBehaviorTreeComposite>();
                        switch (Pick(5))
                        {
                            case 0: node.SetComposite(std::make_unique<CompositeSelector>()); break;
                            case 1: node.SetComposite(std::make_unique<CompositeRandomSelector>()); break;
                            case 2: node.SetComposite(std::make_unique<CompositeSequence>()); break;
                            case 3: node.SetComposite(std::make_unique<CompositeRandomSequence>()); break;
                            default: node.SetComposite(std::make_unique<CompositeParallel>()); break;
                        }
                        MaybeCondition(node);
                        // Noted before the children are made, so EditWires visits a parent ahead
                        // of its composites below.
                        m_Composites.push_back(&node);
                        // One to four children; none is left empty here.
                        const uint32_t children = 1 + Pick(4);
                        for (uint32_t i = 0; i < children; ++i) Wire(node, Make(depth + 1));
                        return node;
                    }
                    case 4:
                    {
                        // The same class in both forms, since a decorator takes the usual way in
                        // either.
                        auto& node = Add<NodeBehaviorTreeDecorator>();
                        switch (Pick(3))
                        {
                            case 0: node.SetDecorator(std::make_unique<DecoratorInvert>()); break;
                            case 1: node.SetDecorator(std::make_unique<DecoratorRepeat>(Common::PropertyGetDecimal(3.0))); break;
                            default: node.SetDecorator(std::make_unique<DecoratorWhileFail>()); break;
                        }
                        Wire(node, Make(depth + 1));
                        return node;
                    }
                    case 5:
                    {
                        auto& node = Add<ScriptedNode>();
                        // A third each for Running, Success and Failure. The answer is fixed when
                        // the tree is made, so a leaf drawn as Running gives that answer on every
                        // visit.
                        node.Answer = Pick(3) == 0 ? Status::Running : (Pick(2) == 0 ? Status::Success : Status::Failure);
                        return node;
                    }
                    default:
                    {
                        NodeBehaviorTreeTask& node =
                            m_Usual ? static_cast<NodeBehaviorTreeTask&>(Add<UsualTask>()) : Add<NodeBehaviorTreeTask>();
                        switch (Pick(5))
                        {
                            // One to three frames, short enough to end well within a trace.
                            case 0: node.Instructions().Add(std::make_unique<WaitFrames>(1 + static_cast<int>(Pick(3)))); break;
                            // A list that never ends while the test runs.
                            case 1: node.Instructions().Add(std::make_unique<WaitFrames>(1000)); break;
                            case 2: node.Instructions().Add(std::make_unique<Explode>()); break;
                            // Two draws in five leave the list empty, which covers tasks with
                            // nothing to run.
                            default: break;
                        }
                        MaybeCondition(node);
                        return node;
                    }
                }
            }

            // The one source for shape, wire edits and flips. The shared source that Trace seeds
            // is separate from it.
            std::mt19937 m_Random;
            bool m_Usual;
            GraphBuilder<BehaviorTree> m_Tree;
            std::vector<TNode*> m_Nodes;
            std::vector<TNode*> m_Composites;
            std::vector<std::shared_ptr<bool>> m_Flags;
        };

        // Leaves room for the edits at tick 2, a restart at tick 12 and as many ticks after it as
        // before.
        constexpr int TICKS = 24;

        // Every tick of a tree: each node's status, the processor's, the events raised and a draw of
        // the shared random source, which shows any draw the tick made or skipped.
        std::vector<std::string> Trace(uint32_t seed, bool usual)
        {
            // Both forms must start from the same state of the shared source, whatever the test
            // before them drew from it.
            Engine::Random::Shared().Seed(seed);
            Engine::Scene scene;
            RandomTree tree(seed, usual);
            Processor& processor = scene.CreateGameObject("Agent").AddComponent<Processor>(
                tree.Shared(), UpdateLoop::Forever, UpdateTime::EveryFrame);
            int statusEvents = 0;
            int entryEvents = 0;
            processor.RuntimeData().EventChangeStatus.Subscribe([&] { ++statusEvents; });
            processor.RuntimeData().EventChangeEntries.Subscribe([&] { ++entryEvents; });

            std::vector<std::string> trace;
            for (int tick = 0; tick < TICKS; ++tick)
            {
                // Two ticks have run by now, so the pass meets wires that changed under a
                // processor already at work.
                if (tick == 2) tree.EditWires();
                // Restarts halfway, outside a step, while lists and running nodes may still be
                // open, so that cancelling is compared too.
                if (tick == TICKS / 2) processor.Restart();
                tree.Flip();
                std::string line;
                // An exception becomes part of the line instead of ending the trace, so both forms
                // must throw at the same tick with the same text.
                try
                {
                    scene.Step(FRAME);
                }
                catch (const std::exception& error)
                {
                    line += fmt::format("threw '{}' ", error.what());
                }
                line += fmt::format("{}:", static_cast<int>(processor.Status()));
                for (const TNode* node : tree.Nodes())
                {
                    line += fmt::format(" {}", static_cast<int>(processor.RuntimeData().GetStatus(*node)));
                    // A task's record: whether its list runs and whether an abort raised its flag.
                    if (auto record = processor.RuntimeData().GetValue<ValueBehaviorTreeTask>(*node))
                        line += fmt::format("/{}{}", record->IsRunning() ? 'r' : '-', record->IsCancelled() ? 'c' : '-');
                }
                // The two counts run on from the first tick, so one event too many or too few
                // shows in all later lines as well.
                line += fmt::format(" | status {} entries {} draw {}", statusEvents, entryEvents,
                                    Engine::Random::Shared().Range(0, 1 << 30));
                trace.push_back(std::move(line));
            }
            return trace;
        }

        // A composite node of a derived class that counts what reaches its own overrides.
        class CountingComposite : public NodeBehaviorTreeComposite
        {
        public:
            int Updates = 0;
            int Cancels = 0;

            void Cancel(Processor& processor, Graph& graph) override
            {
                // Counts and then hands on to the base class, so the tree behaves as it would
                // without the counter.
                ++Cancels;
                NodeBehaviorTreeComposite::Cancel(processor, graph);
            }

        protected:
            Status Update(Processor& processor, Graph& graph) override
            {
                ++Updates;
                return NodeBehaviorTreeComposite::Update(processor, graph);
            }
        };

        // The entry over one composite node of class T over two scripted leaves: Failure, then Success.
        template <class T>
        struct OneComposite
        {
            GraphBuilder<BehaviorTree> Tree;
            // Points into Tree and is valid as long as this fixture lives.
            T* Node = nullptr;

            OneComposite()
            {
                auto& entry = Tree.Add<NodeBehaviorTreeEntry>();
                Node = &Tree.template Add<T>();
                Wire(entry, *Node);
                // The order is what tells composites apart: a selector moves on from the failed
                // leaf and succeeds with the second, while a sequence stops at the first and
                // fails.
                for (Status answer : {Status::Failure, Status::Success})
                {
                    auto& leaf = Tree.template Add<ScriptedNode>();
                    leaf.Answer = answer;
                    Wire(*Node, leaf);
                }
            }
        };

        using TreePassTest = BehaviorTest;
    }

    // The processor is made once and the node's composite is replaced under it. The answers must
    // go Success, Failure, Success, which a pass that kept the composite from the compile could
    // not give.
    TEST_F(TreePassTest, ACompositeRunsByTheCompositeItHoldsNow)
    {
        OneComposite<NodeBehaviorTreeComposite> fixture;
        Processor& processor = MakeProcessor(fixture.Tree.Shared(), UpdateLoop::Never, UpdateTime::Manual);
        processor.Tick();
        EXPECT_EQ(processor.Status(), Status::Success);

        // Changed after the compile, by each of the ways a node takes a composite.
        fixture.Node->SetComposite(std::make_unique<CompositeSequence>());
        // Sets the statuses back to Ready, so the next tick runs the leaves anew under the new
        // composite.
        processor.Restart();
        processor.Tick();
        EXPECT_EQ(processor.Status(), Status::Failure);

        OneComposite<NodeBehaviorTreeComposite> selector;
        // Takes over the default composite of the other fixture's node in place of the sequence,
        // so the answer turns back to Success.
        fixture.Node->CopyFrom(selector.Node);
        processor.Restart();
        processor.Tick();
        EXPECT_EQ(processor.Status(), Status::Success);

        fixture.Node->SetComposite(std::make_unique<CompositeParallel>());
        processor.Restart();
        processor.Tick();
        EXPECT_EQ(processor.Status(), Status::Success);
        // The nodes are entry, composite, failing leaf and succeeding leaf, so index 2 is the leaf
        // that failed; the parallel still succeeds.
        EXPECT_EQ(processor.RuntimeData().GetStatus(*fixture.Tree->Nodes()[2]), Status::Failure);
    }

    TEST_F(TreePassTest, ANodeOfADerivedClassIsReachedThroughItsOwnOverrides)
    {
        OneComposite<CountingComposite> fixture;
        Processor& processor = MakeProcessor(fixture.Tree.Shared(), UpdateLoop::Never, UpdateTime::Manual);
        processor.Tick();
        EXPECT_EQ(processor.Status(), Status::Success);
        // The run has already succeeded, yet the restart must still reach the derived Cancel, and
        // must not update the node by itself.
        processor.Restart();
        EXPECT_EQ(fixture.Node->Updates, 1);
        EXPECT_EQ(fixture.Node->Cancels, 1);
    }

    // Each call of Trace seeds everything it uses, so the order of the two calls does not matter.
    // The assertion stops at the first seed that differs, and the scoped trace names it.
    TEST_F(TreePassTest, RandomTreesRunAsTheyDoThroughTheirVirtualSteps)
    {
        for (uint32_t seed = 1; seed <= 300; ++seed)
        {
            SCOPED_TRACE(fmt::format("seed {}", seed));
            const std::vector<std::string> pass = Trace(seed, false);
            const std::vector<std::string> usual = Trace(seed, true);
            ASSERT_EQ(pass, usual);
        }
    }

    TEST_F(TreePassTest, AHandlerThatGrowsTheStateTableInThePassLeavesThePassIntact)
    {
        // Each status change stores a status under an identifier the tree does not know, so the
        // table grows in the middle of every pass; the tree must answer as it does without that.
        auto run = [](bool grow) {
            // Both runs use the same fixed seeds and make no flips or edits, so the handler is the
            // one thing that sets them apart.
            Engine::Random::Shared().Seed(7);
            Engine::Scene scene;
            RandomTree tree(11, false);
            Processor& processor = scene.CreateGameObject("Agent").AddComponent<Processor>(
                tree.Shared(), UpdateLoop::Forever, UpdateTime::EveryFrame);
            int extra = 0;
            bool inside = false;
            processor.RuntimeData().EventChangeStatus.Subscribe([&] {
                // Storing a status may raise the very event this handler serves; the flag stops it
                // from calling itself without end.
                if (!grow || inside) return;
                inside = true;
                // The counter makes a new identifier each time ("extra-0", "extra-1"), so every
                // call adds an entry and overwrites none.
                processor.RuntimeData().SetStatus(Engine::IdString(fmt::format("extra-{}", extra++)), Status::Success);
                inside = false;
            });
            std::vector<std::string> trace;
            for (int tick = 0; tick < TICKS; ++tick)
            {
                scene.Step(FRAME);
                std::string line = fmt::format("{}:", static_cast<int>(processor.Status()));
                // Prints the tree's own nodes and leaves out the extra entries, which would make
                // the runs differ by design.
                for (const TNode* node : tree.Nodes())
                    line += fmt::format(" {}", static_cast<int>(processor.RuntimeData().GetStatus(*node)));
                trace.push_back(std::move(line));
            }
            // A restart sets them back to Ready with the rest; what counts is that there were many.
            if (grow)
            {
                // More entries than ticks means the table grew by more than one a tick on average,
                // so the comparison below tested something.
                EXPECT_GT(extra, TICKS);
            }
            return trace;
        };
        EXPECT_EQ(run(true), run(false));
    }
}
