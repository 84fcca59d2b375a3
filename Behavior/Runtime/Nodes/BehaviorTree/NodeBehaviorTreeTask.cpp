/*
 * Holds the parts of the task leaf that are reached through the node's virtual methods, while the
 * steps shared with a tree pass come from TreeSteps.h. An update without conditions goes straight
 * to the shared visit; one with conditions checks them before it starts or polls the list. The
 * progress of a started list is kept in a record in the runtime data, which later updates and the
 * cancel look up again.
 */
#include "Behavior/Runtime/Nodes/BehaviorTree/NodeBehaviorTreeTask.h"
#include "Behavior/Runtime/Nodes/BehaviorTree/TreeSteps.h"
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
        // Most tasks have no conditions; the other case is kept out of line.
        if (m_Conditions.IsEmpty()) return Visit(NodeAccess{processor, graph});
        return UpdateConditioned(processor, graph);
    }

    [[gnu::noinline]] Status NodeBehaviorTreeTask::UpdateConditioned(Processor& processor, Graph& graph)
    {
        const NodeAccess access{processor, graph};
        const Status status = GetStatus(processor);
        // Comes before the conditions, so a finished node keeps its answer even if they change
        // later.
        if (IsFinished(status)) return status;
        if (m_Conditions.Check(processor.Args())) return Advance(access, status);
        // The list runs as a task of its own, so this only looks at its record. Once the list has
        // ended, the node answers Failure even if the list succeeded. A node still Ready fails
        // here without starting its list.
        return ConditionsFailed(processor, graph, m_Stop, [&] {
            const ValueBehaviorTreeTask* record = ValueOf<ValueBehaviorTreeTask>(processor);
            return record && record->IsRunning() ? Status::Running : Status::Failure;
        });
    }

    void NodeBehaviorTreeTask::Cancel(Processor& processor, Graph& graph) { CancelWith(NodeAccess{processor, graph}); }

    void NodeBehaviorTreeTask::CopyFrom(const TNode* source)
    {
        const auto* other = dynamic_cast<const NodeBehaviorTreeTask*>(source);
        if (!other) return;
        m_Stop = other->m_Stop;
        m_Conditions = other->m_Conditions;
        // Only settings are copied; the record of a running list stays with the source node.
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
