#pragma once

#include "TouchControls/TouchStickHandler.h"

namespace Engine
{
    class Archive;
}

// Turns the framework stick into a floating stick for moving: on every pointer down the surface is
// shown centred under the finger, and the stick then follows the finger's offset until it lifts.
class UlvanoCharacterMovementHandler final : public Veltrane::Runtime::Common::TouchStickHandler
{
public:
    void OnDrag(Engine::PointerEventData& event) override;
    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;
};

// The same floating stick for orbiting the camera, refused while the fingers on the screen belong to a
// pinch (see isAllowedOrbit); a pointer up is never refused.
//
// Stored fields beyond the handler's: invertXAxis, invertYAxis (false): the forwarded position has the
// flagged axes negated, so the stick's value comes out inverted along them (the surface then lies at the
// mirrored position, off the screen).
class UlvanoCameraOrbitHandler final : public Veltrane::Runtime::Common::TouchStickHandler
{
public:
    void OnDrag(Engine::PointerEventData& event) override;
    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;

    // The character stands (no player input direction) with 0, 1 or 4 and more fingers, or moves with
    // exactly 2; with no finger in the editor, always.
    bool isAllowedOrbit() const;
    Engine::Vector2 isInvert(const Engine::PointerEventData& event) const { return InvertPosition(event, invertXAxis, invertYAxis); }

    void SetInvert(bool x, bool y)
    {
        invertXAxis = x;
        invertYAxis = y;
    }

    void Serialize(Engine::Archive& ar) override;

private:
    bool invertXAxis = false;
    bool invertYAxis = false;
};

namespace Veltrane::Runtime::Common
{
    // Whether the player's input direction is zero within 1e-5.
    enum class PlayerMotion
    {
        NoPlayer,
        NoCharacter,
        Standing,
        Moving,
    };
    // The player (the object tagged "Player") and whether its character stands or moves.
    PlayerMotion ReadPlayerMotion();
    // The fingers on the screen now; 0 without a touchscreen.
    size_t CurrentTouchCount();
}
