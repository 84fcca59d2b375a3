/*
 * Checks how a state machine moves between its nodes, one Run at a time. The enter node picks the
 * first state, which runs its enter and update lists; a later Run looks along that state's wires
 * in the order they were added, passing through junctions and elbows, until a state or the exit
 * node accepts. Statuses and the current node's identifier are kept per processor, so queries name
 * the processor. The lists write to a shared journal, which tests clear between Runs to see the
 * lines of one Run.
 */
#include "Tests/Behavior/BehaviorFixture.h"

#include "Behavior/Runtime/Classes/Data/Values/ValueStateMachineEnter.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueStateMachineState.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineConditions.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineElbow.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineEnter.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineExit.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineState.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineSubgraph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior::Testing
{
    namespace
    {
        using StateMachineTest = BehaviorTest;

        // A machine with its enter and exit nodes, ready for states.
        struct MachineFixture
        {
            GraphBuilder<StateMachine> Machine;
            NodeStateMachineEnter* Enter;
            NodeStateMachineExit* Exit;
            // Copies of a Journal write to one list, so notes made by the states show up here, and
            // clear() empties it without cutting them off.
            Journal Log = MakeJournal();

            MachineFixture()
            {
                Enter = &Machine.Add<NodeStateMachineEnter>();
                Exit = &Machine.Add<NodeStateMachineExit>();
            }

            // A state whose three lists note "<name>.enter", "<name>.update" and "<name>.exit".
            NodeStateMachineState& State(const std::string& name, Check check = Check::EveryCycle)
            {
                auto& state = Machine.Add<NodeStateMachineState>();
                state.SetName(name);
                state.SetCheck(check);
                state.OnEnter() = List(std::make_unique<Note>(Log, name + ".enter"));
                // A test may swap this list for another, such as WaitFrames or an empty one;
                // "<name>.update" then does not appear in its log.
                state.Instructions() = List(std::make_unique<Note>(Log, name + ".update"));
                state.OnExit() = List(std::make_unique<Note>(Log, name + ".exit"));
                return state;
            }

            const Engine::IdString& Current(const Processor& processor) const
            {
                // Static because the method returns a reference, and a local fallback would be
                // gone by the time the caller compares it. It answers for an enter node that has
                // no record on this processor.
                static const Engine::IdString none;
                auto value = Enter->GetValue<ValueStateMachineEnter>(processor);
                return value ? value->CurrentNodeId() : none;
            }
        };

        // A graph that answers one status and notes its runs and aborts.
        class NotingGraph : public Graph
        {
        public:
            NotingGraph(Journal journal, Status answer) : m_Journal(std::move(journal)), m_Answer(answer) {}
            Status Run(Processor&) override
            {
                m_Journal->push_back("sub.run");
                return m_Answer;
            }
            void Abort(Processor&) override { m_Journal->push_back("sub.abort"); }

        private:
            Journal m_Journal;
            Status m_Answer;
        };

        using Lines = std::vector<std::string>;
    }

    TEST_F(StateMachineTest, ANewMachineRunsItsUnwiredEnterNodeAndNeverFinishes)
    {
        Processor& processor = Bare();
        StateMachine machine;
        // Reset fills the machine with an enter node at index 0 and an exit node at index 1; a
        // machine merely constructed has no nodes, as the last check shows.
        machine.Reset();
        ASSERT_EQ(machine.Nodes().size(), 2u);
        EXPECT_EQ(machine.Nodes()[0]->Position(), StateMachine::ENTER_POSITION);
        EXPECT_EQ(machine.Nodes()[1]->Position(), StateMachine::EXIT_POSITION);
        EXPECT_EQ(machine.Run(processor), Status::Running);
        EXPECT_EQ(machine.Run(processor), Status::Running);
        EXPECT_EQ(machine.Nodes()[0]->GetStatus(processor), Status::Success);
        machine.Abort(processor);
        EXPECT_EQ(StateMachine().Run(processor), Status::Success) << "a machine without nodes";
    }

    TEST_F(StateMachineTest, ATransitionStartsTheOldStatesExitListBeforeTheNewStatesEnterList)
    {
        Processor& processor = Bare();
        MachineFixture f;
        auto& a = f.State("A");
        auto& b = f.State("B");
        Wire(*f.Enter, a);
        Wire(a, b);

        // Entering and the first update share one Run, but the wire from A to B waits for the next
        // Run although B has no conditions.
        EXPECT_EQ(f.Machine->Run(processor), Status::Running);
        EXPECT_EQ(*f.Log, (Lines{"A.enter", "A.update"}));
        EXPECT_EQ(f.Current(processor), a.Id());

        f.Log->clear();
        EXPECT_EQ(f.Machine->Run(processor), Status::Running);
        EXPECT_EQ(*f.Log, (Lines{"A.exit", "B.enter", "B.update"}));
        EXPECT_EQ(f.Current(processor), b.Id());
        EXPECT_EQ(a.GetStatus(processor), Status::Ready) << "ready to run its enter list at its next entry";
        EXPECT_EQ(b.GetStatus(processor), Status::Running);
    }

    TEST_F(StateMachineTest, TheEnterNodeTakesTheFirstWireWhoseStateAgreesAndRetriesUntilOneDoes)
    {
        Processor& processor = Bare();
        MachineFixture f;
        auto& first = f.State("First");
        auto& second = f.State("Second");
        auto firstHolds = std::make_shared<bool>(false);
        auto secondHolds = std::make_shared<bool>(false);
        first.Conditions().Add(std::make_unique<Flag>(firstHolds));
        second.Conditions().Add(std::make_unique<Flag>(secondHolds));
        // The order of these calls is the order in which the wires are tried, and so decides the
        // winner once both flags hold.
        Wire(*f.Enter, first);
        Wire(*f.Enter, second);

        EXPECT_EQ(f.Machine->Run(processor), Status::Running);
        EXPECT_EQ(f.Enter->GetStatus(processor), Status::Running) << "no transition taken";
        EXPECT_TRUE(f.Log->empty());

        *firstHolds = true;
        *secondHolds = true;
        f.Machine->Run(processor);
        EXPECT_EQ(f.Current(processor), first.Id()) << "the earlier wire wins";
        // The enter node's status tells three outcomes apart: Success when it has no wires,
        // Running while no wired state agrees, and Ready once a transition is taken.
        EXPECT_EQ(f.Enter->GetStatus(processor), Status::Ready);
    }

    TEST_F(StateMachineTest, ReachingTheExitNodeFinishesTheMachineInThatIteration)
    {
        Processor& processor = Bare();
        MachineFixture f;
        auto& state = f.State("A");
        // An empty update list, so the log below has no "A.update". The second Run notes "A.exit"
        // and answers Success at once, without a further Run for the exit node.
        state.Instructions() = VisualScripting::InstructionList();
        Wire(*f.Enter, state);
        Wire(state, *f.Exit);

        EXPECT_EQ(f.Machine->Run(processor), Status::Running);
        EXPECT_EQ(f.Machine->Run(processor), Status::Success);
        EXPECT_EQ(*f.Log, (Lines{"A.enter", "A.exit"}));
        EXPECT_EQ(state.GetStatus(processor), Status::Ready);
        EXPECT_EQ(f.Machine->Run(processor), Status::Success) << "the exit node stays current";
    }

    TEST_F(StateMachineTest, AForeverProcessorStartsTheMachineOverAfterItsExit)
    {
        MachineFixture f;
        auto& state = f.State("A");
        Wire(*f.Enter, state);
        Wire(state, *f.Exit);
        Processor& processor = MakeProcessor(f.Machine.Shared());
        // Step 1 enters A, step 2 leaves it and ends the machine, and step 3 starts over from the
        // enter node. The log grows by 2, 1 and 2 lines, so the restart does not share a step with
        // the exit.
        Step(3);
        EXPECT_EQ(*f.Log, (Lines{"A.enter", "A.update", "A.exit", "A.enter", "A.update"}));
        EXPECT_EQ(processor.Status(), Status::Running);
    }

    TEST_F(StateMachineTest, EveryFrameTestsTransitionsOnlyWhileTheUpdateListStillRuns)
    {
        Processor& processor = Bare();
        MachineFixture f;
        auto& quick = f.State("Quick", Check::EveryFrame);
        auto& next = f.State("Next");
        Wire(*f.Enter, quick);
        Wire(quick, next);
        // Quick's update list is a single note and ends in the Run that starts it, so the wire is
        // not tested while the list is running. With EveryCycle the second Run would already have
        // moved on.
        for (int i = 0; i < 4; ++i) f.Machine->Run(processor);
        EXPECT_EQ(f.Current(processor), quick.Id()) << "an update list that ends in the tick it starts tests nothing";

        MachineFixture g;
        auto& slow = g.State("Slow", Check::EveryFrame);
        slow.Instructions() = List(std::make_unique<WaitFrames>(10));
        auto& target = g.State("Target");
        auto holds = std::make_shared<bool>(false);
        target.Conditions().Add(std::make_unique<Flag>(holds));
        Wire(*g.Enter, slow);
        Wire(slow, target);
        Processor& other = Bare();
        g.Machine->Run(other);
        g.Machine->Run(other);
        EXPECT_EQ(g.Current(other), slow.Id());
        // Fetched while Slow is current: the shared pointer keeps this entry's record readable
        // after the transition has left the state.
        std::shared_ptr<ValueStateMachineState> record = slow.GetValue<ValueStateMachineState>(other);
        *holds = true;
        g.Machine->Run(other);
        EXPECT_EQ(g.Current(other), target.Id());
        EXPECT_TRUE(record->IsCancelled()) << "the running update list is stopped";
        EXPECT_EQ(*g.Log, (Lines{"Slow.enter", "Slow.exit", "Target.enter", "Target.update"}));
    }

    TEST_F(StateMachineTest, AJunctionWhoseConditionsFailPassesTheTransitionToTheNextWire)
    {
        Processor& processor = Bare();
        MachineFixture f;
        auto& a = f.State("A");
        auto& junction = f.Machine.Add<NodeStateMachineConditions>();
        // The test keeps no pointer to this bool, so the junction refuses from start to end.
        junction.Conditions().Add(std::make_unique<Flag>(std::make_shared<bool>(false)));
        auto& viaJunction = f.State("ViaJunction");
        auto& elbow = f.Machine.Add<NodeStateMachineElbow>();
        auto& viaElbow = f.State("ViaElbow");
        Wire(*f.Enter, a);
        // Wired before the elbow, so the refusing junction is tried first; its failure must
        // neither end the search nor run A's exit list early.
        Wire(a, junction);
        Wire(junction, viaJunction);
        Wire(a, elbow);
        Wire(elbow, viaElbow);

        f.Machine->Run(processor);
        f.Log->clear();
        f.Machine->Run(processor);
        EXPECT_EQ(f.Current(processor), viaElbow.Id());
        EXPECT_EQ(*f.Log, (Lines{"A.exit", "ViaElbow.enter", "ViaElbow.update"})) << "one exit, when a node is entered";
        EXPECT_EQ(junction.GetStatus(processor), Status::Ready) << "a junction never runs itself";
    }

    TEST_F(StateMachineTest, AWireFromAStateBackToItselfReentersItOnlyOncePerTick)
    {
        Processor& processor = Bare();
        MachineFixture f;
        auto& loop = f.State("Loop");
        Wire(*f.Enter, loop);
        Wire(loop, loop);

        f.Machine->Run(processor);
        f.Log->clear();
        f.Machine->Run(processor);
        // The state is left and chosen again in one Run, but its enter list is held back: the
        // second Run notes exit and update, the node ends Ready, and the third Run begins with
        // "Loop.enter". Since the wire has no condition, unlimited re-entry within one Run would
        // never end.
        EXPECT_EQ(*f.Log, (Lines{"Loop.exit", "Loop.update"}));
        EXPECT_EQ(loop.GetStatus(processor), Status::Ready);
        f.Log->clear();
        f.Machine->Run(processor);
        EXPECT_EQ(*f.Log, (Lines{"Loop.enter", "Loop.update"})) << "entered afresh in the next tick";
        EXPECT_EQ(f.Current(processor), loop.Id());
    }

    TEST_F(StateMachineTest, ARingOfJunctionsAndElbowsAnswersNoTransition)
    {
        Processor& processor = Bare();
        MachineFixture f;
        auto& a = f.State("A");
        auto& junction = f.Machine.Add<NodeStateMachineConditions>();
        auto& elbow = f.Machine.Add<NodeStateMachineElbow>();
        auto& b = f.State("B");
        Wire(*f.Enter, a);
        // The wire into the ring is tried first. Neither ring node holds a condition, so the
        // search goes from junction to elbow and back; it has to notice the repeat and give up, or
        // Run would never return. A's second wire then leads to B.
        Wire(a, junction);
        Wire(junction, elbow);
        Wire(elbow, junction);
        Wire(a, b);

        f.Machine->Run(processor);
        f.Machine->Run(processor);
        EXPECT_EQ(f.Current(processor), b.Id()) << "the ring is passed over and the next wire taken";
    }

    TEST_F(StateMachineTest, ASubgraphStateRunsItsGraphFirstAndAbortsItWheneverItEnds)
    {
        Processor& processor = Bare();
        MachineFixture f;
        auto& sub = f.Machine.Add<NodeStateMachineSubgraph>();
        sub.SetGraph(std::make_shared<NotingGraph>(f.Log, Status::Success));
        auto& after = f.State("After");
        Wire(*f.Enter, sub);
        Wire(sub, after);

        f.Machine->Run(processor);
        EXPECT_EQ(*f.Log, (Lines{"sub.run", "sub.abort"}));
        EXPECT_EQ(sub.GetStatus(processor), Status::Running) << "a subgraph state never finishes by itself";
        f.Log->clear();
        f.Machine->Run(processor);
        // This Run calls the graph once and aborts it twice: first when it has answered Success,
        // then when the state is left, which comes after the new state's enter and update lists. A
        // graph used in a subgraph state must therefore bear an Abort when it is no longer
        // running.
        EXPECT_EQ(*f.Log, (Lines{"sub.run", "sub.abort", "After.enter", "After.update", "sub.abort"}));
        EXPECT_EQ(f.Current(processor), after.Id());
    }

    TEST_F(StateMachineTest, ASubgraphStateWithoutAGraphActsAsAFinishedSubgraph)
    {
        Processor& processor = Bare();
        MachineFixture f;
        auto& sub = f.Machine.Add<NodeStateMachineSubgraph>();
        auto& after = f.State("After");
        Wire(*f.Enter, sub);
        Wire(sub, after);

        f.Machine->Run(processor);
        // With no graph the state behaves as if a graph had succeeded: it is Running after the
        // first Run, and the next Run takes its wire.
        EXPECT_EQ(sub.GetStatus(processor), Status::Running);
        f.Machine->Run(processor);
        EXPECT_EQ(f.Current(processor), after.Id());
        EXPECT_EQ(sub.ToString(), "(none):" + sub.Id().String());
    }

    TEST_F(StateMachineTest, AbortCancelsTheCurrentStateAndNothingBeforeOneIsEntered)
    {
        Processor& processor = Bare();
        MachineFixture f;
        auto& a = f.State("A");
        // The long wait keeps A running, so the second Abort has something to cancel.
        a.Instructions() = List(std::make_unique<WaitFrames>(10));
        auto holds = std::make_shared<bool>(false);
        a.Conditions().Add(std::make_unique<Flag>(holds));
        Wire(*f.Enter, a);

        f.Machine->Run(processor);
        f.Machine->Abort(processor);
        EXPECT_EQ(f.Enter->GetStatus(processor), Status::Running) << "no state entered: nothing to abort";

        *holds = true;
        f.Machine->Run(processor);
        f.Machine->Abort(processor);
        // An aborted state ends as Success with its record cancelled, whereas a state left by a
        // transition goes back to Ready.
        EXPECT_EQ(a.GetStatus(processor), Status::Success);
        EXPECT_TRUE(a.GetValue<ValueStateMachineState>(processor)->IsCancelled());
        EXPECT_EQ(f.Current(processor), a.Id()) << "the current identifier stays";
    }

    TEST_F(StateMachineTest, AnElbowTurnsItsPortsToFaceItsDirection)
    {
        struct Case
        {
            Engine::Vector2 Direction;
            PortPosition Outputs;
            PortPosition Inputs;
        };
        // The component with the larger magnitude picks the axis and its sign the side, with
        // positive y meaning Top. {-1, 0.5} is wider than high, so the outputs go Left, while the
        // inputs take the opposite side, Right.
        const std::vector<Case> cases = {
            {{1.0f, 0.0f}, PortPosition::Right, PortPosition::Left},
            {{-1.0f, 0.5f}, PortPosition::Left, PortPosition::Right},
            {{0.2f, 1.0f}, PortPosition::Top, PortPosition::Bottom},
            {{0.0f, -1.0f}, PortPosition::Bottom, PortPosition::Top},
            // A tie goes to the vertical sides.
            {{-1.0f, -1.0f}, PortPosition::Bottom, PortPosition::Top},
        };
        GraphBuilder<StateMachine> machine;
        for (const Case& c : cases)
        {
            auto& elbow = machine.Add<NodeStateMachineElbow>();
            elbow.SetPortDirection({-1.0f, 0.0f});
            elbow.SetPortDirection(c.Direction);
            EXPECT_EQ(elbow.Direction(), c.Outputs);
            EXPECT_EQ(elbow.Ports().Outputs().front()->Position(), c.Outputs);
            EXPECT_EQ(elbow.Ports().Inputs().front()->Position(), c.Inputs);
            // Shorter than 1e-5: nothing changes.
            elbow.SetPortDirection({9e-6f, 0.0f});
            // {9e-6, 0} points right, so if it counted, the rows that face Left, Top or Bottom
            // would fail here.
            EXPECT_EQ(elbow.Direction(), c.Outputs);
        }
    }
}
