#pragma once

namespace Veltrane::Runtime::Common
{
    // Registers the framework's 2D input values, the on-screen stick and the input processors the
    // framework adds to the input system. Call before the first scene loads; again is harmless.
    void RegisterInput();
}
