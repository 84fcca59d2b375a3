#pragma once

#include <string_view>

namespace Arena
{
    // Registers the runner's own scene classes (the scripted devices, fingers and presses, and the traces
    // that print what a scene does) and the "Press" operation. Calling it again is harmless.
    void RegisterSceneDrivers();
    // Whether a class is one of them: scenes may use them, the designers' catalogue leaves them out.
    bool IsSceneDriver(std::string_view className);
}
