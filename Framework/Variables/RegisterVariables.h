#pragma once

namespace Veltrane::Runtime::Variables
{
    // Registers the framework's value types (under "number", "boolean", "string", "color", "vector3",
    // "game-object", "sprite" and "texture"), the list picks, the local variable components and the
    // global variable assets, with their catalogue entries. Call before the first scene or variable
    // is loaded; calling it again is harmless.
    void RegisterVariables();
}
