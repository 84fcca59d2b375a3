#pragma once

#include "Behavior/Runtime/Classes/Data/Status.h"

#include "Framework/VisualScripting/InstructionList.h"

#include "Engine/Core/IdString.h"
#include "Engine/Tasks/Task.h"

#include <memory>
#include <optional>

namespace Veltrane::Runtime::Common
{
    class ICancellable;
}

namespace Veltrane::Runtime::Behavior
{
    class Processor;
    class TNode;

    // Starts a node's instruction list with the processor's context under the runner name
    // prefix + node id ("Enter:{0}", "Execute:{0}", or the bare id; the prefix is a string literal). An
    // empty list ends at once and needs neither a run nor a runner name, which keeps ticks through nodes
    // without lists free of allocations.
    Engine::Task StartList(const VisualScripting::InstructionList& list, const Processor& processor, const char* prefix,
                           const Engine::IdString& nodeId,
                           std::shared_ptr<Common::ICancellable> cancellation = nullptr);

    // The answer of a node whose list has ended: Failure when it faulted (which the processor reports
    // through EventListFaulted), else Success, also when it was cancelled or stopped by its flag.
    Status EndedList(Processor& processor, const TNode& node, const std::optional<Engine::Task>& task);
}
