#pragma once

namespace Engine
{
    // Registers the colliders and bodies with the type registry under their class names, as
    // components, so scene files can hold them. Running it again is harmless.
    void RegisterPhysicsTypes();
}
