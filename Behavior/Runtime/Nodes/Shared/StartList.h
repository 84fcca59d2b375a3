#pragma once

#include "Behavior/Runtime/Classes/Data/Status.h"

#include "Framework/Common/ICancellable.h"
#include "Framework/VisualScripting/InstructionList.h"

#include "Engine/Core/IdString.h"
#include "Engine/Tasks/Task.h"

#include <memory>
#include <optional>

namespace Veltrane::Runtime::Behavior
{
    class Processor;
    class TNode;

    // Starts a non-empty instruction list; see StartList.
    Engine::Task RunList(const VisualScripting::InstructionList& list, const Processor& processor, const char* prefix,
                         const Engine::IdString& nodeId, std::shared_ptr<Common::ICancellable> cancellation);

    // Starts a node's instruction list with the processor's context under the runner name
    // prefix + node id ("Enter:{0}", "Execute:{0}", or the bare id; the prefix is a string literal). An
    // empty list ends at once and needs neither a run, nor a runner name, nor a share of its
    // cancellation flag: it answers an empty handle, which reads as a task that ran to completion,
    // so that ticks through nodes without lists neither allocate nor count references.
    template <class Flag = Common::ICancellable>
    Engine::Task StartList(const VisualScripting::InstructionList& list, const Processor& processor, const char* prefix,
                           const Engine::IdString& nodeId, const std::shared_ptr<Flag>& cancellation = nullptr)
    {
        if (list.IsEmpty()) return Engine::Task();
        return RunList(list, processor, prefix, nodeId, cancellation);
    }

    // The answer of a node whose list has ended: Failure when it faulted (which the processor reports
    // through EventListFaulted), else Success, also when it was cancelled or stopped by its flag.
    Status EndedList(Processor& processor, const TNode& node, const std::optional<Engine::Task>& task);
}
