#pragma once

#include "Behavior/Runtime/Classes/Data/Values/TValueTask.h"

namespace Veltrane::Runtime::Behavior
{
    // The record of a behavior-tree task node's instruction list, and the list's cancellation flag.
    class ValueBehaviorTreeTask : public TValueTask
    {
    };
}
