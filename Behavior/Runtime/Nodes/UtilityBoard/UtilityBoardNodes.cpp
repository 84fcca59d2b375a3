/*
 * Holds the behaviour of the nodes a utility board chooses between. RecalculateScore refreshes the
 * number a node competes with, Update advances the chosen node, and Cancel winds it down when it
 * loses the choice. The nodes keep their own run state out of their members: status, score and
 * running task live in the processor, so each method starts by fetching them from there. A task
 * node drives two instruction lists, while a subgraph node hands its work to another graph.
 */
#include "Behavior/Runtime/Assets/UtilityBoard.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueUtilityBoardSubgraph.h"
#include "Behavior/Runtime/Classes/Data/Values/ValueUtilityBoardTask.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardRoot.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardSubgraph.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/NodeUtilityBoardTask.h"
#include "Behavior/Runtime/Nodes/UtilityBoard/TNodeUtilityBoard.h"

#include "Behavior/Runtime/Nodes/Shared/StartList.h"
#include "Framework/VisualScripting/RunnerConfig.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Tasks/Task.h"

#include <fmt/format.h>

#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace Veltrane::Runtime::Behavior
{
    // Shared

    void TNodeUtilityBoard::CopyFrom(const TNode* source)
    {
        // A null source fails this cast just as a node of another kind does, and then nothing is
        // copied.
        const auto* other = dynamic_cast<const TNodeUtilityBoard*>(source);
        if (!other) return;
        m_Score = other->m_Score.Copy();
        m_Conditions = other->m_Conditions;
    }

    void TNodeUtilityBoard::Cancel(Processor& processor, Graph&)
    {
        if (GetStatus(processor) == Status::Running) SetStatus(processor, Status::Ready);
    }

    float TNodeUtilityBoard::RecalculateScore(Processor& processor, Graph& graph) const
    {
        // Fetched before scoring because RequireData also creates the value on first use. The root
        // answers none, hence the null test below.
        std::shared_ptr<IValueWithScore> value = RequireData(processor);
        // On a graph that is not a utility board the cast gives null and the score is 0, which is
        // still stored.
        const float score = m_Score.Evaluate(processor.Args(), dynamic_cast<const UtilityBoard*>(&graph));
        if (value) value->SetScore(score);
        return score;
    }

    void TNodeUtilityBoard::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Score", m_Score);
        ar("m_Conditions", m_Conditions);
    }

    // Root

    std::string NodeUtilityBoardRoot::ToString() const { return fmt::format("Root:{}", Id().String()); }

    // lowest() is the most negative float; min() would be the smallest positive normal one and
    // could beat real scores.
    float NodeUtilityBoardRoot::RecalculateScore(Processor&, Graph&) const { return std::numeric_limits<float>::lowest(); }

    // Task

    std::string NodeUtilityBoardTask::ToString() const { return fmt::format("{}:{}", m_Name, Id().String()); }

    void NodeUtilityBoardTask::CopyFrom(const TNode* source)
    {
        TNodeUtilityBoard::CopyFrom(source);
        // Another kind of utility-board node passes the base copy but stops here, so it hands over
        // its score and conditions only.
        const auto* other = dynamic_cast<const NodeUtilityBoardTask*>(source);
        if (!other) return;
        m_Name = other->m_Name;
        m_OnExit = other->m_OnExit;
        m_Instructions = other->m_Instructions;
    }

    Status NodeUtilityBoardTask::Update(Processor& processor, Graph&)
    {
        const Status status = GetStatus(processor);
        // An ended task leaves here, so neither list starts a second time while the status stands.
        if (status == Status::Success || status == Status::Failure) return status;
        if (status == Status::Ready) RunOnExecute(processor);

        // Read after the start, since RunOnExecute may have stored a different record. A list that
        // ends at once therefore goes on to its exit list within this same update.
        std::shared_ptr<ValueUtilityBoardTask> record = GetValue<ValueUtilityBoardTask>(processor);
        if (record && record->IsRunning()) return Status::Running;
        RunOnExit(processor);
        // The exit list has only been started at this point; its outcome plays no part in the
        // answer.
        return record ? EndedList(processor, *this, record->Task()) : Status::Success;
    }

    void NodeUtilityBoardTask::Cancel(Processor& processor, Graph& graph)
    {
        TNodeUtilityBoard::Cancel(processor, graph);
        std::shared_ptr<ValueUtilityBoardTask> record = GetValue<ValueUtilityBoardTask>(processor);
        if (!record) return;
        // Tested before the abort, because it tells an interrupted list from one that has ended,
        // whose exit list Update starts instead.
        if (record->IsRunning()) RunOnExit(processor);
        record->Abort();
    }

    std::shared_ptr<IValueWithScore> NodeUtilityBoardTask::RequireData(Processor& processor) const
    {
        return RequireValue<ValueUtilityBoardTask>(processor);
    }

    void NodeUtilityBoardTask::RunOnExecute(Processor& processor) const
    {
        // The record must exist before the list starts, as StartList receives it as the
        // cancellation flag.
        std::shared_ptr<ValueUtilityBoardTask> record = ValueUtilityBoardTask::ForNewStart(GetValue<ValueUtilityBoardTask>(processor));
        Engine::Task task = StartList(m_Instructions, processor, "Execute:", Id(), record);
        record->SetTask(std::move(task));
        // The record replaces the previous one, and with it the last score.
        record->ResetScore();
        // Comes last because the pointer is moved away here; the task and the score have to be set
        // on the record before that.
        SetValue(processor, std::move(record));
    }

    void NodeUtilityBoardTask::RunOnExit(Processor& processor) const { StartList(m_OnExit, processor, "Exit:", Id()); }

    void NodeUtilityBoardTask::Serialize(Engine::Archive& ar)
    {
        TNodeUtilityBoard::Serialize(ar);
        ar("m_Name", m_Name);
        ar("m_OnExit", m_OnExit);
        ar("m_Instructions", m_Instructions);
    }

    // Subgraph

    std::string NodeUtilityBoardSubgraph::ToString() const
    {
        return fmt::format("{}:{}", Graph::NameOf(m_Graph.get()), Id().String());
    }

    void NodeUtilityBoardSubgraph::CopyFrom(const TNode* source)
    {
        TNodeUtilityBoard::CopyFrom(source);
        const auto* other = dynamic_cast<const NodeUtilityBoardSubgraph*>(source);
        if (!other) return;
        // Only the pointer is copied, so both nodes run the same graph object.
        m_Graph = other->m_Graph;
    }

    Status NodeUtilityBoardSubgraph::Update(Processor& processor, Graph&)
    {
        const Status status = GetStatus(processor);
        if (status == Status::Success || status == Status::Failure) return status;
        // Called at each update while the node is Ready or Running; the graph's own status becomes
        // the node's.
        return m_Graph ? m_Graph->Run(processor) : Status::Success;
    }

    void NodeUtilityBoardSubgraph::Cancel(Processor& processor, Graph& graph)
    {
        TNodeUtilityBoard::Cancel(processor, graph);
        if (m_Graph) m_Graph->Abort(processor);
    }

    std::shared_ptr<IValueWithScore> NodeUtilityBoardSubgraph::RequireData(Processor& processor) const
    {
        return RequireValue<ValueUtilityBoardSubgraph>(processor);
    }

    void NodeUtilityBoardSubgraph::Serialize(Engine::Archive& ar)
    {
        TNodeUtilityBoard::Serialize(ar);
        ar("m_Graph", m_Graph);
    }
}
