#pragma once

namespace Veltrane::Runtime::AppShell
{
    // Registers the app shell's scene components and the operations scene events call on them by
    // name. Calling it again is harmless.
    void RegisterAppShell();
}
