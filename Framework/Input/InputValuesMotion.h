#pragma once

#include "Framework/Input/InputValueVector2.h"
#include "Framework/Input/TouchStick.h"

namespace Veltrane::Runtime::Common
{
    // The value of the scene's on-screen stick of one motion; (0, 0) without one.
    template <TouchStickMotion MOTION>
    class TInputValueVector2Motion : public TInputValueVector2
    {
    public:
        Engine::Vector2 Read() const override
        {
            const TouchStick* stick = TouchStick::Find(MOTION);
            return stick ? stick->Value() : Engine::Vector2{0.0f};
        }
    };

    // The primary motion input: where the player moves.
    class InputValueVector2MotionPrimary final : public TInputValueVector2Motion<TouchStickMotion::Primary>
    {
    };

    // The secondary motion input: where the player looks.
    class InputValueVector2MotionSecondary final : public TInputValueVector2Motion<TouchStickMotion::Secondary>
    {
    };
}
