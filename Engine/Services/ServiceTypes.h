#pragma once

namespace Engine
{
    // Registers the stored classes of the device, user-interface and rendering stand-ins. Idempotent.
    // Assets that designers pick in fields (materials, textures) are registered by the framework with
    // their catalogue entries.
    void RegisterServiceTypes();
}
