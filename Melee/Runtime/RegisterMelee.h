#pragma once

namespace Veltrane::Runtime::Melee
{
    // Registers the melee module's stored classes (assets, tracks, property kinds) with their
    // catalogue entries, and what they build on. Call before the first melee asset or scene loads;
    // calling it again is harmless.
    void RegisterMelee();
}
