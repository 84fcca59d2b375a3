/*
 * Decides which pointer events reach the floating sticks for moving and for orbiting the camera.
 * The movement handler needs only its references, while the orbit handler first weighs the
 * player's motion against the number of fingers down. Both then hand over to the shared steps of
 * TouchStickHandler. Motion and finger count are read anew for each event, so the answer can
 * change in the middle of a gesture.
 */
#include "TouchControls/UlvanoStickHandlers.h"

#include "Framework/Characters/Character.h"
#include "Framework/Properties/PropertyGetGameObject.h"

#include "Engine/Device/Application.h"
#include "Engine/Input/Touchscreen.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Common
{
    PlayerMotion ReadPlayerMotion()
    {
        Engine::GameObject* player = FindPlayer(Args());
        if (!player) return PlayerMotion::NoPlayer;
        const Characters::Character* character = player->GetComponent<Characters::Character>();
        if (!character) return PlayerMotion::NoCharacter;
        const Engine::Vector3 direction = character->InputDirection();
        // Compares squared lengths, which saves a square root: a direction of length 0.000005
        // gives 2.5e-11 and stands, one of 0.00002 gives 4e-10 and moves.
        return Engine::Math::SqrMagnitude(direction) < 9.9999994e-11f ? PlayerMotion::Standing : PlayerMotion::Moving;
    }

    size_t CurrentTouchCount()
    {
        const Engine::Touchscreen* touchscreen = Engine::Touchscreen::Current();
        return touchscreen ? touchscreen->TouchCount() : 0;
    }
}

using Veltrane::Runtime::Common::PlayerMotion;

void UlvanoCharacterMovementHandler::OnDrag(Engine::PointerEventData& event)
{
    if (HasReferences()) DragStep(event, false, false);
}

void UlvanoCharacterMovementHandler::OnPointerDown(Engine::PointerEventData& event)
{
    if (HasReferences()) PointerDownSteps(event, false, false);
}

void UlvanoCharacterMovementHandler::OnPointerUp(Engine::PointerEventData& event)
{
    if (HasReferences()) PointerUpSteps(event);
}

bool UlvanoCameraOrbitHandler::isAllowedOrbit() const
{
    const PlayerMotion motion = Veltrane::Runtime::Common::ReadPlayerMotion();
    if (motion == PlayerMotion::NoPlayer) return false;
    const size_t touches = Veltrane::Runtime::Common::CurrentTouchCount();
    if (motion == PlayerMotion::Standing && (touches < 2 || touches > 3)) return true;
    if (motion == PlayerMotion::Moving && touches == 2) return true;
    // A player without a character can pass only here. Moving with 1 or 3 fingers, or standing
    // with 2 or 3, ends up false.
    return touches == 0 && Engine::Application::IsEditor();
}

void UlvanoCameraOrbitHandler::OnDrag(Engine::PointerEventData& event)
{
    if (isAllowedOrbit() && HasReferences()) DragStep(event, invertXAxis, invertYAxis);
}

void UlvanoCameraOrbitHandler::OnPointerDown(Engine::PointerEventData& event)
{
    if (isAllowedOrbit() && HasReferences()) PointerDownSteps(event, invertXAxis, invertYAxis);
}

void UlvanoCameraOrbitHandler::OnPointerUp(Engine::PointerEventData& event)
{
    // Not gated by isAllowedOrbit: if a second finger lands after a permitted down, the standing
    // player's drags are refused, yet this up must still hide the surface that the down showed.
    if (HasReferences()) PointerUpSteps(event);
}

void UlvanoCameraOrbitHandler::Serialize(Engine::Archive& ar)
{
    TouchStickHandler::Serialize(ar);
    ar("invertXAxis", invertXAxis);
    ar("invertYAxis", invertYAxis);
}
