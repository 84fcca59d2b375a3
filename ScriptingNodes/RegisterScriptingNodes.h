#pragma once

namespace Veltrane::Runtime::ScriptingNodes
{
    // Registers the custom events and instructions with their catalogue entries, and what they build
    // on. Call before the first scene that uses them loads; calling it again is harmless.
    void RegisterScriptingNodes();
}
