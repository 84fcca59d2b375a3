#pragma once

#include "TouchControls/TouchStickHandler.h"

#include "Engine/Scene/SceneEvent.h"
#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <string>

namespace Engine
{
    class Archive;
    class TextLabel;
}

// A floating drag-force stick: it also measures how far its handle travels each frame, turns that into
// a force from 0 to maxForceConvert smoothed over smoothTime, shows it on a label with two decimals,
// and raises scene events when the handle is held still, when it moves, when the shown force changes
// and when the finger goes down and up.
//
// Its surface, handle and stick, when not set, are found in its update: the second child of the object
// tagged "JoystickRotate", that child's first child, and the stick on the surface's object. A missing
// object or part is logged once and the frame's measuring is skipped.
//
// The smoothing progress frame time / smoothTime is clamped to [0, 1] in both modes, so a long frame
// never overshoots the target; a smoothTime of 0 jumps to the target, and a maxDragDistance of 0 gives
// the largest force for any travel and 0 for none.
class ButtonMoveHandle final : public Veltrane::Runtime::Common::TouchStickHandler
{
public:
    enum class SmoothingMode : int32_t
    {
        Linear = 0,
        QuadEaseInOut = 1,
    };
    friend VELTRANE_ENUM(SmoothingMode, {{SmoothingMode::Linear, "Linear"}, {SmoothingMode::QuadEaseInOut, "QuadEaseInOut"}})

    static constexpr const char* SURFACE_TAG = "JoystickRotate";

    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;

    Engine::Vector2 isInvert(const Engine::PointerEventData& event) const { return InvertPosition(event, invertXAxis, invertYAxis); }
    // The quadratic ease-in-out from start to end at value (0 gives start, 1 gives end).
    static float QuadEaseInOut(float start, float end, float value);

    float SmoothForce() const { return smoothForce; }
    bool IsTouching() const { return isTouching; }
    Engine::SceneEvent& OnHoldPosition() { return onHoldPosition; }
    Engine::SceneEvent& OnPositionChange() { return onPositionChange; }
    Engine::SceneEvent& OnForceTextChange() { return onForceTextChange; }
    Engine::SceneEvent& PointerDownEvent() { return PoniterDown; }
    Engine::SceneEvent& PointerUpEvent() { return PoniterUp; }
    void SetDragForceText(Engine::TextLabel* label);
    void SetSmoothing(SmoothingMode mode, float seconds)
    {
        smoothingMode = mode;
        smoothTime = seconds;
    }
    void SetMaxDragDistance(float pixels) { maxDragDistance = pixels; }

    void Serialize(Engine::Archive& ar) override;

protected:
    void Update() override;

private:
    // Fills the surface, handle and stick that are not set; false (logged once) while one is missing.
    bool FindReferences();
    void SetForceText(std::string text);

    SmoothingMode smoothingMode = SmoothingMode::QuadEaseInOut;
    float holdThreshold = 0.25f;
    float maxForceConvert = 10.0f;
    float maxDragDistance = 200.0f;
    float smoothTime = 0.1f;
    Engine::SceneEvent onHoldPosition;
    Engine::SceneEvent onPositionChange;
    Engine::SceneEvent onForceTextChange;
    Engine::SceneEvent PoniterDown;
    Engine::SceneEvent PoniterUp;
    Engine::Ref<Engine::TextLabel> dragForceText;
    bool invertXAxis = false;
    bool invertYAxis = false;

    bool isTouching = false;
    Engine::Vector2 previousPosition{0.0f};
    float timeSinceLastMove = 0.0f;
    float smoothForce = 0.0f;
    std::string previousForceText = "0.00";
    bool m_WarnedLookup = false;
};
