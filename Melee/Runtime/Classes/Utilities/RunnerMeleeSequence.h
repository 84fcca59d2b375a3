#pragma once

#include "Melee/Runtime/Classes/Sequence/MeleeSequence.h"

#include "Framework/Services/Runner.h"

namespace Veltrane::Runtime::Melee
{
    // The pooled runner of melee sequences: a scene object holding its own copy of a skill's sequence.
    class RunnerMeleeSequence : public Common::TRunner<MeleeSequence>
    {
    };
}
