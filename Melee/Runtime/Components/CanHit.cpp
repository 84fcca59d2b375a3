/*
 * Answers whether hits are allowed from the component's own state alone.
 */
#include "Melee/Runtime/Components/CanHit.h"

namespace Veltrane::Runtime::Melee
{
    bool CanHit::AllowHits(const Characters::Character*) const { return IsActiveAndEnabled(); }
}
