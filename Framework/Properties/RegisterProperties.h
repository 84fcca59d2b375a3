#pragma once

namespace Veltrane::Runtime::Common
{
    // Registers every property kind of the framework (getters, setters, and the kinds that read and
    // write variables) and the asset-like classes, with their catalogue entries; registers the
    // variables first (Variables::RegisterVariables). Call before the first scene loads; calling it
    // again is harmless.
    void RegisterProperties();
}
