#pragma once

namespace Engine
{
    // Registers the stored classes of the device, user-interface and rendering stand-ins. Idempotent.
    void RegisterServiceTypes();
}
