#pragma once

#include "Behavior/Runtime/Classes/Data/Values/TValueTask.h"

namespace Veltrane::Runtime::Behavior
{
    // The record of an action-plan task's running instruction list, and that list's cancellation flag;
    // stored anew each time the list starts. Like every task record, a restart forgets the task but
    // keeps a raised flag, so a list that was stopped stays stopped.
    class ValueActionPlanTaskInstructions : public TValueTask
    {
    };
}
