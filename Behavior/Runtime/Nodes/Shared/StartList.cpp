/*
 * Starts a node's instruction list under a runner name and, once the list has ended, turns its
 * task into the node's status.
 */
#include "Behavior/Runtime/Nodes/Shared/StartList.h"

#include "Behavior/Runtime/Components/Processor.h"

#include "Framework/VisualScripting/RunnerConfig.h"

#include <optional>
#include <utility>

namespace Veltrane::Runtime::Behavior
{
    Engine::Task RunList(const VisualScripting::InstructionList& list, const Processor& processor, const char* prefix,
                         const Engine::IdString& nodeId, std::shared_ptr<Common::ICancellable> cancellation)
    {
        // The name joins prefix and identifier only when read, so starting a list allocates no text.
        VisualScripting::RunnerConfig config{VisualScripting::RunnerName(prefix, nodeId), std::nullopt,
                                             std::move(cancellation)};
        // The config is moved in, handing over its share of the cancellation flag.
        return list.Run(processor.Args(), std::move(config));
    }

    Status EndedList(Processor& processor, const TNode& node, const std::optional<Engine::Task>& task)
    {
        // Tests for a task first, so a node that holds none counts as a success.
        if (!task || !task->IsFaulted()) return Status::Success;
        processor.EventListFaulted.Invoke(node, task->Exception());
        return Status::Failure;
    }
}
