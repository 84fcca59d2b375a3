#pragma once

#include "Behavior/Runtime/Classes/Data/Values/TValueTask.h"

namespace Veltrane::Runtime::Behavior
{
    // The record of a state's running update list, and the list's cancellation flag; stored anew each
    // time the update list starts.
    class ValueStateMachineState : public TValueTask
    {
    };
}
