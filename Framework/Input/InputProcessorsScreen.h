#pragma once

#include "Engine/Input/InputAction.h"

namespace Veltrane::Runtime::Common
{
    // Divides x by the screen width and y by the screen height, in pixels. An axis whose size is 0 or
    // less answers 0, so a screen not yet sized sends no infinity or NaN down the chain.
    // Registered as "DivideByScreenSize".
    class DivideByScreenSizeProcessor final : public Engine::InputProcessor
    {
    public:
        static constexpr const char* NAME = "DivideByScreenSize";
        Engine::Vector2 Process(const Engine::Vector2& value) const override;
    };

    // Divides both axes by the unscaled frame time in seconds, turning a per-frame travel into a speed.
    // A frame time of 0 or less answers (0, 0). Registered as "DivideByUnscaledDeltaTime".
    class DivideByUnscaledDeltaTimeProcessor final : public Engine::InputProcessor
    {
    public:
        static constexpr const char* NAME = "DivideByUnscaledDeltaTime";
        Engine::Vector2 Process(const Engine::Vector2& value) const override;
    };
}
