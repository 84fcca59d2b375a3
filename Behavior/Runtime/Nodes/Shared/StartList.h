#pragma once

#include "Framework/VisualScripting/InstructionList.h"

#include "Engine/Core/IdString.h"
#include "Engine/Tasks/Task.h"

#include <memory>

namespace Veltrane::Runtime::Common
{
    class ICancellable;
}

namespace Veltrane::Runtime::Behavior
{
    class Processor;

    // Starts a node's instruction list with the processor's context under the runner name
    // prefix + node id ("Enter:{0}", "Execute:{0}", or the bare id). An empty list ends at once and
    // needs neither a run nor a runner name, which keeps ticks through nodes without lists free of
    // allocations.
    Engine::Task StartList(const VisualScripting::InstructionList& list, const Processor& processor, const char* prefix,
                           const Engine::IdString& nodeId,
                           std::shared_ptr<Common::ICancellable> cancellation = nullptr);
}
