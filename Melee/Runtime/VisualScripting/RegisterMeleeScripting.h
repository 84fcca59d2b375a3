#pragma once

namespace Veltrane::Runtime::Melee
{
    // Registers the melee conditions, events and instructions with their catalogue entries.
    // Calling it again is harmless.
    void RegisterMeleeScripting();
}
