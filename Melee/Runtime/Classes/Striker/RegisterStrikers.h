#pragma once

namespace Veltrane::Runtime::Melee
{
    // Registers the strike shapes and the striker and hit-gate components with the type registry, so
    // scene files can hold them. Calling it again is harmless.
    void RegisterStrikers();
}
