#pragma once

namespace Veltrane::Runtime::VisualScripting
{
    // Registers the scripting components (Trigger, Actions) with their catalogue entries, after
    // what Framework/Common registers. Call before the first scene loads; calling it again is
    // harmless.
    void RegisterVisualScripting();
}
