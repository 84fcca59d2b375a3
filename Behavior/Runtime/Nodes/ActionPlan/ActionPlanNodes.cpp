/*
 * Runs an action plan as a chain of tasks and gives those tasks access to their beliefs. The root
 * keeps a value per processor that holds the current plan as a sequence of node identifiers; each
 * update plans if needed, then walks the sequence until a task answers Running or Failure. A task
 * either starts an instruction list and polls it on later updates, or passes the update to another
 * graph. Condition nodes do no work when run: a task reaches their beliefs through its output
 * ports. Progress lives in the processor's statuses and values, so the walk can resume on the next
 * update.
 */
#include "Behavior/Runtime/Classes/Data/Values/ValueActionPlanRoot.h"
#include "Behavior/Runtime/Nodes/Shared/Conditions.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueActionPlanTaskInstructions.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueStateMachineEnter.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanConditions.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanRoot.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskInstructions.h"
#include "Behavior/Runtime/Nodes/ActionPlan/NodeActionPlanTaskSubgraph.h"
#include "Behavior/Runtime/Nodes/ActionPlan/TNodeActionPlan.h"
#include "Behavior/Runtime/Nodes/ActionPlan/TNodeActionPlanTask.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/ActionPlanPorts.h"

#include "Behavior/Runtime/Assets/Graph.h"
#include "Behavior/Runtime/Nodes/Shared/CloneStored.h"
#include "Behavior/Runtime/Nodes/Shared/StartList.h"
#include "Framework/VisualScripting/RunnerConfig.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Text.h"
#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        // Reached when a stored status matches none of the enumerators handled. Being noreturn, it
        // lets the task updates end after their switch without a return value.
        [[noreturn]] void UnknownStatus(const TNode& node, Status status)
        {
            throw Engine::ArgumentOutOfRange(
                fmt::format("node {} holds the unknown status {}", node.ToString(), static_cast<int32_t>(status)));
        }
    }

    // Shared

    void TNodeActionPlan::Cancel(Processor& processor, Graph&)
    {
        // A Ready or finished node keeps its status, so a cancel never turns a Success into a
        // Failure, and a second cancel changes nothing.
        if (GetStatus(processor) == Status::Running) SetStatus(processor, Status::Failure);
    }

    // Root

    std::string NodeActionPlanRoot::ToString() const { return fmt::format("Root:{}", Id().String()); }

    // Resumes rather than restarts. With the sequence A, B, C, where A is Success and B is
    // Running, an update skips A and runs B again; if B still answers Running, C is not touched.
    // Once B answers Success, C starts within that same update.
    Status NodeActionPlanRoot::Update(Processor& processor, Graph& graph)
    {
        const Status status = GetStatus(processor);
        std::shared_ptr<ValueActionPlanRoot> value = GetValue<ValueActionPlanRoot>(processor);
        if (!value)
        {
            // Made on the first update for this processor and kept for later ones, so a Running
            // root finds the plan it was following.
            value = std::make_shared<ValueActionPlanRoot>(graph);
            SetValue(processor, value);
        }
        switch (status)
        {
            case Status::Success:
            case Status::Failure:
                // The finished plan is dropped first, so planning starts with none in place. The
                // Running case does not plan, which keeps the tasks already under way.
                value->CurrentPlan.Reset();
                value->Plan(processor, graph);
                break;
            case Status::Ready: value->Plan(processor, graph); break;
            case Status::Running: break;
            default: UnknownStatus(*this, status);
        }
        // Planning may find nothing to do, and the root then fails. Failure is one of the statuses
        // that lead to planning, so a later update can try again.
        if (!value->CurrentPlan.Exists()) return Status::Failure;

        // A copy: running a task may replace the plan.
        const std::vector<Engine::IdString> sequence = value->CurrentPlan.Sequence;
        for (const Engine::IdString& id : sequence)
        {
            TNode* node = graph.GetFromNodeId(id);
            // The plan holds identifiers, not pointers, so a node may no longer be found. The plan
            // fails instead of skipping a step that later tasks may depend on.
            if (!node) return Status::Failure;
            const Status taskStatus = node->GetStatus(processor);
            switch (taskStatus)
            {
                case Status::Ready:
                case Status::Running:
                {
                    const Status answer = node->Run(processor, graph);
                    // Running must stop the walk, or the next task would start before this one has
                    // finished. Failure abandons the tasks that remain.
                    if (answer == Status::Running || answer == Status::Failure) return answer;
                    break;
                }
                case Status::Success: break;
                case Status::Failure: return Status::Failure;
                default: UnknownStatus(*node, taskStatus);
            }
        }
        return Status::Success;
    }

    // The root's own status changes before its tasks are stopped, so an abort that reaches back
    // finds it no longer running. Without a value the root has never been updated and has no tasks
    // to stop.
    void NodeActionPlanRoot::Cancel(Processor& processor, Graph& graph)
    {
        TNodeActionPlan::Cancel(processor, graph);
        std::shared_ptr<ValueActionPlanRoot> value = GetValue<ValueActionPlanRoot>(processor);
        if (!value) return;
        // A copy: cancelling a subgraph task runs its graph's abort, which may reach this value.
        const std::vector<Engine::IdString> sequence = value->CurrentPlan.Sequence;
        // Ready tasks have nothing to stop and finished ones keep their result. Identifiers that
        // no longer resolve are skipped, so the remaining tasks are still cancelled.
        for (const Engine::IdString& id : sequence)
            if (TNode* task = graph.GetFromNodeId(id))
                if (task->GetStatus(processor) == Status::Running) task->Cancel(processor, graph);
    }

    // Tasks

    void TNodeActionPlanTask::CopyFrom(const TNode* source)
    {
        // The cast is to the shared task class, so a subgraph task copied from an instructions
        // task still takes its cost and conditions. A null source or a node that is not a task
        // changes nothing.
        const auto* other = dynamic_cast<const TNodeActionPlanTask*>(source);
        if (!other) return;
        // The cost owns its kind, so it is copied through its stored form.
        m_Cost = CloneStored(other->m_Cost);
        m_Conditions = other->m_Conditions;
    }

    float TNodeActionPlanTask::GetCost(const Common::Args& args) const { return static_cast<float>(m_Cost.Get(args)); }

    std::string TNodeActionPlanTask::Title() const { return fmt::format("{} = {}", Name(), m_Cost.String()); }

    namespace
    {
        // Follows the port's first connection to the node that owns the other end; further
        // connections are ignored. The result is null when the port is missing or unwired, or when
        // that node is not of the expected kind. The pointer leads into the condition node, so it
        // must not outlive it.
        template <class TConditions>
        const Behavior::Beliefs* BeliefsThrough(const TNode& task, size_t port, const Graph& graph)
        {
            const auto& outputs = task.Ports().Outputs();
            if (port >= outputs.size() || !outputs[port] || outputs[port]->Connections().empty()) return nullptr;
            const auto* node = dynamic_cast<const TConditions*>(graph.GetFromPortId(outputs[port]->Connections().front()));
            return node ? node->Beliefs() : nullptr;
        }
    }

    const Behavior::Beliefs* TNodeActionPlanTask::GetPreConditions(const Graph& graph) const
    {
        return BeliefsThrough<NodeActionPlanPreConditions>(*this, PORT_PRE_CONDITIONS, graph);
    }

    const Behavior::Beliefs* TNodeActionPlanTask::GetPostConditions(const Graph& graph) const
    {
        return BeliefsThrough<NodeActionPlanPostConditions>(*this, PORT_POST_CONDITIONS, graph);
    }

    // An unwired port passes null on, leaving it to the state to decide what a task without
    // pre-conditions means.
    bool TNodeActionPlanTask::ResolveBy(const State& state, const Graph& graph) const
    {
        return state.CanResolveWith(GetPreConditions(graph));
    }

    // A belief held as false counts the same as one that is absent. If a name appears twice, once
    // false and once true, the answer is true. Null entries are skipped.
    bool TNodeActionPlanTask::HasBelief(const Behavior::Beliefs& beliefs, std::string_view name)
    {
        for (const auto& belief : beliefs.Items())
            if (belief && belief->Name().String() == name && belief->Value()) return true;
        return false;
    }

    void TNodeActionPlanTask::SetAsCurrentIndex(Processor& processor, const Graph& graph) const
    {
        // The record is stored under the graph's first node, not under this task, so a graph
        // without one is left unchanged.
        if (graph.Nodes().empty() || !graph.Nodes().front()) return;
        std::shared_ptr<ValueStateMachineEnter> value = GetValue<ValueStateMachineEnter>(processor);
        if (!value) value = std::make_shared<ValueStateMachineEnter>();
        value->SetCurrentNodeId(Id());
        processor.RuntimeData().SetValue(*graph.Nodes().front(), value);
    }

    void TNodeActionPlanTask::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Cost", m_Cost);
        ar("m_Conditions", m_Conditions);
    }

    // The order matters: the belief lookups index this list with PORT_PRE_CONDITIONS and
    // PORT_POST_CONDITIONS, so the two must stay in step.
    Behavior::Ports::OutputList TNodeActionPlanTask::CreateOutputs() const
    {
        Behavior::Ports::OutputList outputs;
        outputs.push_back(std::make_unique<OutputPortActionPlanPreConditions>());
        outputs.push_back(std::make_unique<OutputPortActionPlanPostConditions>());
        return outputs;
    }

    std::string NodeActionPlanTaskInstructions::ToString() const { return fmt::format("{}:{}", m_Name, Id().String()); }

    std::string NodeActionPlanTaskInstructions::Name() const { return m_Name.empty() ? "Task" : m_Name; }

    void NodeActionPlanTaskInstructions::CopyFrom(const TNode* source)
    {
        TNodeActionPlanTask::CopyFrom(source);
        if (const auto* other = dynamic_cast<const NodeActionPlanTaskInstructions*>(source))
            m_Instructions = other->m_Instructions;
    }

    // Starting always answers Running, even for a list that ends at once, so the result is
    // collected by a later update at the earliest.
    Status NodeActionPlanTaskInstructions::Update(Processor& processor, Graph&)
    {
        const Status status = GetStatus(processor);
        switch (status)
        {
            case Status::Ready:
                // Conditions are checked only at the start; a change while the list runs does not
                // stop it. A refusal here also fails the root's plan.
                if (!ConditionsHold(Conditions(), processor.Args())) return Status::Failure;
                return RunInstructions(processor);
            case Status::Success:
            case Status::Failure: return status;
            case Status::Running:
            {
                std::shared_ptr<ValueActionPlanTaskInstructions> value = GetValue<ValueActionPlanTaskInstructions>(processor);
                if (!value) return Status::Success;
                if (value->IsRunning()) return Status::Running;
                return EndedList(processor, *this, value->Task());
            }
        }
        UnknownStatus(*this, status);
    }

    // Each run gets its own record, so aborting an earlier run cannot stop this one. The record is
    // stored once its task is set, so an update does not find it half filled.
    Status NodeActionPlanTaskInstructions::RunInstructions(Processor& processor) const
    {
        auto value = std::make_shared<ValueActionPlanTaskInstructions>();
        VisualScripting::RunnerConfig config{VisualScripting::RunnerName("", Id()), std::nullopt, value};
        value->SetTask(m_Instructions.Run(processor.Args(), std::move(config)));
        SetValue(processor, value);
        return Status::Running;
    }

    // After the base cancel a running task reads Failure, so its next update returns that without
    // polling the list. A task that never started has no record to abort.
    void NodeActionPlanTaskInstructions::Cancel(Processor& processor, Graph& graph)
    {
        TNodeActionPlanTask::Cancel(processor, graph);
        if (std::shared_ptr<ValueActionPlanTaskInstructions> value = GetValue<ValueActionPlanTaskInstructions>(processor))
            value->Abort();
    }

    void NodeActionPlanTaskInstructions::Serialize(Engine::Archive& ar)
    {
        TNodeActionPlanTask::Serialize(ar);
        ar("m_Name", m_Name);
        ar("m_Instructions", m_Instructions);
    }

    std::string NodeActionPlanTaskSubgraph::ToString() const
    {
        return fmt::format("{}:{}", Graph::NameOf(m_Graph.get()), Id().String());
    }

    std::string NodeActionPlanTaskSubgraph::Name() const
    {
        return m_Graph ? Engine::Text::Humanize(Graph::NameOf(m_Graph.get())) : "Graph";
    }

    void NodeActionPlanTaskSubgraph::CopyFrom(const TNode* source)
    {
        TNodeActionPlanTask::CopyFrom(source);
        if (const auto* other = dynamic_cast<const NodeActionPlanTaskSubgraph*>(source)) m_Graph = other->m_Graph;
    }

    // The missing graph is checked before the status, so even a finished task fails without one.
    // Conditions guard only the first run; while Running, the graph is run again and its answer
    // passed on as it stands.
    Status NodeActionPlanTaskSubgraph::Update(Processor& processor, Graph&)
    {
        if (!m_Graph) return Status::Failure;
        const Status status = GetStatus(processor);
        switch (status)
        {
            case Status::Ready:
                if (!ConditionsHold(Conditions(), processor.Args())) return Status::Failure;
                return m_Graph->Run(processor);
            case Status::Success:
            case Status::Failure: return status;
            case Status::Running: return m_Graph->Run(processor);
        }
        UnknownStatus(*this, status);
    }

    // The abort does not depend on this task's status, so a caller that means to stop only running
    // tasks must check first, as the root does.
    void NodeActionPlanTaskSubgraph::Cancel(Processor& processor, Graph& graph)
    {
        TNodeActionPlanTask::Cancel(processor, graph);
        if (m_Graph) m_Graph->Abort(processor);
    }

    void NodeActionPlanTaskSubgraph::Serialize(Engine::Archive& ar)
    {
        TNodeActionPlanTask::Serialize(ar);
        ar("m_Graph", m_Graph);
    }

    // Conditions

    void NodeActionPlanPreConditions::CopyFrom(const TNode* source)
    {
        // A source of another kind, a post-conditions node included, leaves the beliefs as they
        // were.
        if (const auto* other = dynamic_cast<const NodeActionPlanPreConditions*>(source)) m_Beliefs = other->m_Beliefs.Copy();
    }

    void NodeActionPlanPreConditions::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Beliefs", m_Beliefs);
    }

    // This input is how a task finds the node: the task's output stores the connected port's
    // identifier, and the graph maps that back to its owner.
    Behavior::Ports::InputList NodeActionPlanPreConditions::CreateInputs() const
    {
        Behavior::Ports::InputList inputs;
        inputs.push_back(std::make_unique<InputPortActionPlanPreConditions>());
        return inputs;
    }

    void NodeActionPlanPostConditions::CopyFrom(const TNode* source)
    {
        if (const auto* other = dynamic_cast<const NodeActionPlanPostConditions*>(source)) m_Beliefs = other->m_Beliefs.Copy();
    }

    void NodeActionPlanPostConditions::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Beliefs", m_Beliefs);
    }

    // The port type differs from the pre-conditions one, and the task's lookup also checks the
    // node's class, so the two kinds of beliefs are not mixed up.
    Behavior::Ports::InputList NodeActionPlanPostConditions::CreateInputs() const
    {
        Behavior::Ports::InputList inputs;
        inputs.push_back(std::make_unique<InputPortActionPlanPostConditions>());
        return inputs;
    }
}
