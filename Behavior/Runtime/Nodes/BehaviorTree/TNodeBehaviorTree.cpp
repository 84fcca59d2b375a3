/*
 * Settles a cancelled node's own status only; children and running work are not touched.
 */
#include "Behavior/Runtime/Nodes/BehaviorTree/TNodeBehaviorTree.h"

namespace Veltrane::Runtime::Behavior
{
    void TNodeBehaviorTree::Cancel(Processor& processor, Graph&)
    {
        if (GetStatus(processor) == Status::Running) SetStatus(processor, Status::Failure);
    }
}
