#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/Shared/StartList.h"

#include "Behavior/Runtime/Classes/Data/Values/ValueBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/Shared/Ports/BehaviorTreePorts.h"

#include "Framework/VisualScripting/RunnerConfig.h"

#include "Engine/Core/Errors.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Tasks/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Veltrane::Runtime::Behavior
{
    Status NodeBehaviorTreeTask::Update(Processor& processor, Graph& graph)
    {
        const Status status = GetStatus(processor);
        if (IsFinished(status)) return status;
        // Most tasks have no conditions; the other case is kept out of line.
        if (m_Conditions.IsEmpty()) return Advance(processor, status);
        return UpdateConditioned(processor, graph, status);
    }

    Status NodeBehaviorTreeTask::Advance(Processor& processor, Status status)
    {
        switch (status)
        {
            case Status::Ready:
                StartInstructions(processor);
                return Status::Running;
            case Status::Running: return Poll(processor);
            default: break;
        }
        throw Engine::ArgumentOutOfRange("status", "unknown status " + std::to_string(static_cast<int32_t>(status)));
    }

    [[gnu::noinline]] Status NodeBehaviorTreeTask::UpdateConditioned(Processor& processor, Graph& graph, Status status)
    {
        if (m_Conditions.Check(processor.Args())) return Advance(processor, status);
        return ConditionsFailed(processor, graph, m_Stop, [&] {
            const ValueBehaviorTreeTask* record = ValueOf<ValueBehaviorTreeTask>(processor);
            return record && record->IsRunning() ? Status::Running : Status::Failure;
        });
    }

    Status NodeBehaviorTreeTask::Poll(Processor& processor) const
    {
        const ValueBehaviorTreeTask* record = ValueOf<ValueBehaviorTreeTask>(processor);
        if (!record) return Status::Success;
        if (record->IsRunning()) return Status::Running;
        return EndedList(processor, *this, record->Task());
    }

    void NodeBehaviorTreeTask::StartInstructions(Processor& processor)
    {
        // An empty list ends at once. Its record, when nothing else holds it, is renewed in place:
        // the same record, task and event as storing a renewed copy, without touching its count.
        if (m_Instructions.IsEmpty())
            if (ValueBehaviorTreeTask* record = UnsharedValueOf<ValueBehaviorTreeTask>(processor))
            {
                record->Renew();
                record->SetTask(Engine::Task());
                ValueRenewed(processor);
                return;
            }
        std::shared_ptr<ValueBehaviorTreeTask> record =
            TValueTask::ForNewStart(GetValue<ValueBehaviorTreeTask>(processor));
        record->SetTask(StartList(m_Instructions, processor, "", Id(), record));
        SetValue(processor, std::move(record));
    }

    void NodeBehaviorTreeTask::Cancel(Processor& processor, Graph& graph)
    {
        TNodeBehaviorTree::Cancel(processor, graph);
        if (ValueBehaviorTreeTask* record = ValueOf<ValueBehaviorTreeTask>(processor)) record->Abort();
    }

    void NodeBehaviorTreeTask::CopyFrom(const TNode* source)
    {
        const auto* other = dynamic_cast<const NodeBehaviorTreeTask*>(source);
        if (!other) return;
        m_Stop = other->m_Stop;
        m_Conditions = other->m_Conditions;
        m_Instructions = other->m_Instructions;
    }

    void NodeBehaviorTreeTask::Serialize(Engine::Archive& ar)
    {
        TNode::Serialize(ar);
        ar("m_Stop", m_Stop);
        ar("m_Conditions", m_Conditions);
        ar("m_Instructions", m_Instructions);
    }

    Behavior::Ports::InputList NodeBehaviorTreeTask::CreateInputs() const
    {
        Behavior::Ports::InputList inputs;
        inputs.push_back(std::make_unique<InputPortBehaviorTreeDefault>());
        return inputs;
    }
}
