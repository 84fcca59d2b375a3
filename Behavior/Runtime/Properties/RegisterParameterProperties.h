#pragma once

namespace Veltrane::Runtime::Behavior
{
    // Registers the processor parameter getter and setter kinds with their catalogue entries.
    void RegisterParameterProperties();
}
