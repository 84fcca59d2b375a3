#pragma once

namespace Veltrane::Runtime::Melee
{
    // Registers the stored classes of the stance and combo folders with their catalogue entries:
    // "ComboTree" (the tree kind combo fields store) and "Combos" (asset). The melee module's
    // registration calls it; calling it again is harmless.
    void RegisterMeleeStance();
}
