/*
 * Implements the state machine's nodes: how a tick runs the current state and how a transition
 * finds its target. Update calls TryTransitions, which calls TryRun on the wired nodes in turn;
 * junctions and elbows hand the call on to their own wires, while states, subgraph states and the
 * exit can accept it. The accepting node first calls the handler it was given, so the exit work of
 * the state being left starts before the target runs. The state left behind is cancelled only
 * after TryTransitions has returned.
 */
#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Nodes/Shared/Conditions.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueStateMachineState.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/StateMachinePorts.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineConditions.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineElbow.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineEnter.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineExit.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineState.h"
#include "Behavior/Runtime/Nodes/StateMachine/NodeStateMachineSubgraph.h"

#include "Behavior/Runtime/Nodes/Shared/StartList.h"
#include "Framework/VisualScripting/RunnerConfig.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Tasks/Task.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        Behavior::Ports::InputList MultipleInput()
        {
            Behavior::Ports::InputList inputs;
            inputs.push_back(std::make_unique<InputPortStateMachineMultiple>());
            return inputs;
        }

        Behavior::Ports::OutputList MultipleOutput()
        {
            Behavior::Ports::OutputList outputs;
            outputs.push_back(std::make_unique<OutputPortStateMachineMultiple>());
            return outputs;
        }
    }

    // Enter

    Status NodeStateMachineEnter::Update(Processor& processor, Graph& graph)
    {
        // Without a first output, or a connection on it, there is nothing to wait for, so the
        // answer is Success rather than Running at every tick.
        const TOutputPort* output = FirstOutput();
        if (!output || output->Connections().empty()) return Status::Success;
        // Left empty because no state is being left; each TryRun tests the handler before calling
        // it.
        const BeforeRunHandle none;
        return TryTransitions(processor, graph, none) ? Status::Ready : Status::Running;
    }

    bool NodeStateMachineEnter::TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler)
    {
        if (handler) handler(processor);
        Run(processor, graph);
        return true;
    }

    Behavior::Ports::OutputList NodeStateMachineEnter::CreateOutputs() const { return MultipleOutput(); }

    // Exit

    Status NodeStateMachineExit::Update(Processor& processor, Graph& graph)
    {
        SetAsCurrentIndex(processor, graph);
        return Status::Success;
    }

    bool NodeStateMachineExit::TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler)
    {
        if (handler) handler(processor);
        Run(processor, graph);
        return true;
    }

    Behavior::Ports::InputList NodeStateMachineExit::CreateInputs() const { return MultipleInput(); }

    // State

    std::string NodeStateMachineState::ToString() const { return fmt::format("{}:{}", m_Name, Id().String()); }

    bool NodeStateMachineState::TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler)
    {
        // Both refusals must come before the handler: a state that turns the transition down must
        // not have started the source state's exit list. Once the handler has been called, the
        // node is run and the answer is true.
        if (!MayReenter(processor)) return false;
        if (!ConditionsHold(m_Conditions, processor.Args())) return false;
        if (handler) handler(processor);
        Run(processor, graph);
        return true;
    }

    Status NodeStateMachineState::Update(Processor& processor, Graph& graph)
    {
        // Comes first because an unknown stored number throws here, before the path, the current
        // node or a list is touched.
        const bool everyCycle = IsEveryCycle(m_Check);
        PathScope onPath(processor, this);
        SetAsCurrentIndex(processor, graph);

        // Both read once, before anything below runs.
        const Status status = GetStatus(processor);
        bool running = false;
        {
            const ValueStateMachineState* record = ValueOf<ValueStateMachineState>(processor);
            running = record && record->IsRunning();
        }

        const BeforeRunHandle exit = [this](Processor& p) { RunOnExit(p); };
        // A cycle has ended: the status is Running but the update list is not. With EveryCycle,
        // tick 1 has status Ready, skips this block, starts both lists and returns Running; tick 2
        // finds the list running and returns Running; tick 3 finds it ended and tries the
        // transitions here. If none is taken, control falls through and the next cycle starts in
        // the same tick.
        if (status == Status::Running && !running && everyCycle)
        {
            if (TryTransitions(processor, graph, exit))
            {
                // The target has already run inside TryTransitions, so this state is cancelled
                // last. Ready is the status on which the enter list is started.
                Cancel(processor, graph);
                return Status::Ready;
            }
        }
        // Neither list is awaited, so the update list started below may begin before the enter
        // list has finished.
        if (status == Status::Ready) RunOnEnter(processor);
        // With EveryFrame an ended list is only restarted here; the transitions wait for a tick
        // that finds it running.
        if (!running)
        {
            RunOnUpdate(processor);
            return Status::Running;
        }
        if (everyCycle) return Status::Running;
        if (TryTransitions(processor, graph, exit))
        {
            Cancel(processor, graph);
            return Status::Ready;
        }
        return Status::Running;
    }

    void NodeStateMachineState::Cancel(Processor& processor, Graph& graph)
    {
        TNodeStateMachine::Cancel(processor, graph);
        // Changing the status does not stop the list; aborting its record does. The record is null
        // when none has been stored.
        if (ValueStateMachineState* record = ValueOf<ValueStateMachineState>(processor)) record->Abort();
    }

    void NodeStateMachineState::RunOnEnter(Processor& processor) const
    {
        StartList(m_OnEnter, processor, "Enter:", Id());
    }

    void NodeStateMachineState::RunOnUpdate(Processor& processor) const
    {
        // The record must exist before the list starts, because StartList takes it as the
        // cancellation flag. Storing it with its task lets Update ask whether the cycle is over
        // and lets Cancel abort this run.
        std::shared_ptr<ValueStateMachineState> record =
            TValueTask::ForNewStart(GetValue<ValueStateMachineState>(processor));
        Engine::Task task = StartList(m_Instructions, processor, "Update:", Id(), record);
        record->SetTask(std::move(task));
        SetValue(processor, record);
    }

    void NodeStateMachineState::RunOnExit(Processor& processor) const
    {
        StartList(m_OnExit, processor, "Exit:", Id());
    }

    void NodeStateMachineState::CopyFrom(const TNode* source)
    {
        // A null source or a node of another type leaves this node unchanged.
        const auto* other = dynamic_cast<const NodeStateMachineState*>(source);
        if (!other) return;
        m_Name = other->m_Name;
        m_Check = other->m_Check;
        m_Conditions = other->m_Conditions;
        m_OnEnter = other->m_OnEnter;
        m_OnExit = other->m_OnExit;
        m_Instructions = other->m_Instructions;
    }

    void NodeStateMachineState::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Name", m_Name);
        // No range test is made here; IsEveryCycle checks the number at each Update.
        ar("m_Check", m_Check);
        ar("m_Conditions", m_Conditions);
        ar("m_OnEnter", m_OnEnter);
        ar("m_OnExit", m_OnExit);
        ar("m_Instructions", m_Instructions);
    }

    Behavior::Ports::InputList NodeStateMachineState::CreateInputs() const { return MultipleInput(); }
    Behavior::Ports::OutputList NodeStateMachineState::CreateOutputs() const { return MultipleOutput(); }

    // Subgraph state

    std::string NodeStateMachineSubgraph::ToString() const
    {
        return fmt::format("{}:{}", Graph::NameOf(m_Graph.get()), Id().String());
    }

    bool NodeStateMachineSubgraph::TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler)
    {
        if (!MayReenter(processor)) return false;
        if (!ConditionsHold(m_Conditions, processor.Args())) return false;
        if (handler) handler(processor);
        Run(processor, graph);
        return true;
    }

    Status NodeStateMachineSubgraph::Update(Processor& processor, Graph& graph)
    {
        const bool everyCycle = IsEveryCycle(m_Check);
        PathScope onPath(processor, this);
        SetAsCurrentIndex(processor, graph);
        const Status status = GetStatus(processor);
        // Without a graph the state counts as holding a subgraph that has just finished.
        const Status inner = m_Graph ? m_Graph->Run(processor) : Status::Success;

        const BeforeRunHandle exit = [this](Processor& p) { OnExit(p); };
        // The subgraph has already run in this tick, so one that finishes in tick 2 has its
        // transitions tried in tick 2. One that finishes in tick 1 does not, because the status
        // read above is still Ready: it is aborted below and run again at the next tick.
        if (status == Status::Running && inner != Status::Running && everyCycle)
        {
            if (TryTransitions(processor, graph, exit))
            {
                Cancel(processor, graph);
                return Status::Ready;
            }
        }
        if (inner != Status::Running)
        {
            // The end of the subgraph is not the end of the state: it is aborted, and Running
            // keeps this node going.
            OnExit(processor);
            return Status::Running;
        }
        if (everyCycle) return Status::Running;
        if (TryTransitions(processor, graph, exit))
        {
            Cancel(processor, graph);
            return Status::Ready;
        }
        return Status::Running;
    }

    void NodeStateMachineSubgraph::Cancel(Processor& processor, Graph& graph)
    {
        TNodeStateMachine::Cancel(processor, graph);
        OnExit(processor);
    }

    void NodeStateMachineSubgraph::OnExit(Processor& processor) const
    {
        if (m_Graph) m_Graph->Abort(processor);
    }

    void NodeStateMachineSubgraph::CopyFrom(const TNode* source)
    {
        const auto* other = dynamic_cast<const NodeStateMachineSubgraph*>(source);
        if (!other) return;
        m_Check = other->m_Check;
        m_Conditions = other->m_Conditions;
        // Copies the pointer, not the graph, so both nodes run the same asset.
        m_Graph = other->m_Graph;
    }

    void NodeStateMachineSubgraph::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Check", m_Check);
        ar("m_Conditions", m_Conditions);
        ar("m_Graph", m_Graph);
    }

    Behavior::Ports::InputList NodeStateMachineSubgraph::CreateInputs() const { return MultipleInput(); }
    Behavior::Ports::OutputList NodeStateMachineSubgraph::CreateOutputs() const { return MultipleOutput(); }

    // Condition junction

    std::string NodeStateMachineConditions::ToString() const { return fmt::format("{}:{}", m_Name, Id().String()); }

    bool NodeStateMachineConditions::TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler)
    {
        // Must be tested before PathScope adds this node, or the count would be at least 1 and
        // each transition refused. Take a state wired to junction one, then two, then back to one:
        // the path holds state, one, two, so one counts 1 and answers false, which ends the
        // recursion.
        if (TimesOnPath(processor) > 0) return false;
        if (!ConditionsHold(m_Conditions, processor.Args())) return false;
        PathScope onPath(processor, this);
        // The handler is passed on uncalled: if no node behind this one accepts, nothing has been
        // started and the caller can try its next wire.
        return TryTransitions(processor, graph, handler);
    }

    void NodeStateMachineConditions::CopyFrom(const TNode* source)
    {
        const auto* other = dynamic_cast<const NodeStateMachineConditions*>(source);
        if (!other) return;
        m_Name = other->m_Name;
        m_Conditions = other->m_Conditions;
    }

    void NodeStateMachineConditions::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Name", m_Name);
        ar("m_Conditions", m_Conditions);
    }

    Behavior::Ports::InputList NodeStateMachineConditions::CreateInputs() const { return MultipleInput(); }
    Behavior::Ports::OutputList NodeStateMachineConditions::CreateOutputs() const { return MultipleOutput(); }

    // Elbow

    bool NodeStateMachineElbow::TryRun(Processor& processor, Graph& graph, const BeforeRunHandle& handler)
    {
        if (TimesOnPath(processor) > 0) return false;
        PathScope onPath(processor, this);
        return TryTransitions(processor, graph, handler);
    }

    void NodeStateMachineElbow::SetPortDirection(const Engine::Vector2& direction)
    {
        const float x = direction.x;
        const float y = direction.y;
        // Compares squares, which needs no root: below 1e-10 the ports and m_Direction stay as
        // they are.
        if (x * x + y * y < 1e-5f * 1e-5f) return;
        PortPosition outputs = PortPosition::Right;
        PortPosition inputs = PortPosition::Left;
        // The larger component decides and a tie goes to the vertical: (3, -4) puts outputs at
        // Bottom and inputs at Top, (2, 2) puts outputs at Top and inputs at Bottom.
        if (std::fabs(x) > std::fabs(y))
        {
            outputs = x > 0.0f ? PortPosition::Right : PortPosition::Left;
            inputs = x > 0.0f ? PortPosition::Left : PortPosition::Right;
        }
        else
        {
            outputs = y > 0.0f ? PortPosition::Top : PortPosition::Bottom;
            inputs = y > 0.0f ? PortPosition::Bottom : PortPosition::Top;
        }
        m_Direction = outputs;
        for (const auto& port : Ports().Inputs())
            if (port) port->SetPosition(inputs);
        for (const auto& port : Ports().Outputs())
            if (port) port->SetPosition(outputs);
    }

    void NodeStateMachineElbow::CopyFrom(const TNode* source)
    {
        const auto* other = dynamic_cast<const NodeStateMachineElbow*>(source);
        if (!other) return;
        m_Direction = other->m_Direction;
    }

    void NodeStateMachineElbow::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Direction", m_Direction);
    }

    Behavior::Ports::InputList NodeStateMachineElbow::CreateInputs() const
    {
        Behavior::Ports::InputList inputs;
        // One port of the Single kind, where the other nodes here use Multiple.
        inputs.push_back(std::make_unique<InputPortStateMachineSingle>());
        return inputs;
    }

    Behavior::Ports::OutputList NodeStateMachineElbow::CreateOutputs() const
    {
        Behavior::Ports::OutputList outputs;
        outputs.push_back(std::make_unique<OutputPortStateMachineSingle>());
        return outputs;
    }
}
