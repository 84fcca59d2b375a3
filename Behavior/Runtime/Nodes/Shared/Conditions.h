#pragma once

#include "Framework/Common/Args.h"
#include "Framework/VisualScripting/ConditionList.h"

namespace Veltrane::Runtime::Behavior
{
    // Whether a node's conditions hold. An empty list holds at once, without the list's own check,
    // which would pin its items for the call: most nodes have no conditions and are ticked often.
    inline bool ConditionsHold(const VisualScripting::ConditionList& conditions, const Common::Args& args)
    {
        return conditions.IsEmpty() || conditions.Check(args);
    }
}
