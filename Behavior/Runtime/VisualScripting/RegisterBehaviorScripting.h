#pragma once

namespace Veltrane::Runtime::Behavior
{
    // Registers the behavior scripting nodes (processor condition, events and instructions) with their
    // catalogue entries.
    void RegisterBehaviorScripting();
}
