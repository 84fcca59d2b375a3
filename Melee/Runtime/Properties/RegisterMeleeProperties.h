#pragma once

namespace Veltrane::Runtime::Melee
{
    // Registers the melee property kinds (skill getters and setters, shield and weapon getters, the
    // blocking, character-target and target-to-self kinds) with their catalogue entries. Calling it
    // again is harmless.
    void RegisterMeleeProperties();
}
