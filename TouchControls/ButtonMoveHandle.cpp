/*
 * Turns the movement of a stick's handle into a smoothed force and scene events. Pointer down and
 * up switch the measuring on and off; in between, Update compares the handle's position with
 * previousPosition, which it stores again at the end of the frame. Update and the pointer handlers
 * first call FindReferences, because the parts may not be there yet. Listeners run in the middle
 * of Update and may change the scene, so label and handle are checked again afterwards.
 */
#include "TouchControls/ButtonMoveHandle.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/Culture.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/TextLabel.h"

#include <fmt/format.h>

#include <cmath>

namespace
{
    // Fixed with two decimals ("F2"), the decimal point written as the device's culture writes it.
    // Short enough to stay in the string's own buffer, so the per-frame label costs no allocation.
    std::string FormatForce(float force)
    {
        // The largest float needs 43 characters here (sign, 39 digits, point, two decimals), so
        // nothing is cut off. The text has no terminator; the end pointer gives its length.
        char digits[48];
        std::string text(digits, fmt::format_to_n(digits, sizeof digits, "{:.2f}", force).out);
        const std::string& separator = Engine::Culture::Current().DecimalSeparator();
        // Infinity and NaN have no point and stay as they are; with a comma as separator 2.50
        // becomes 2,50.
        if (const size_t point = text.find('.'); point != std::string::npos && separator != ".") text.replace(point, 1, separator);
        return text;
    }
}

float ButtonMoveHandle::QuadEaseInOut(float start, float end, float value)
{
    const float v = 2.0f * value;
    const float d = end - start;
    // From 0 to 10, a value of 0.25 gives 10 * 0.5 * 0.25 = 1.25 and 0.75 gives 8.75 by the second
    // formula; both meet at 5 for 0.5.
    if (v < 1.0f) return start + d * 0.5f * v * v;
    return start - d * 0.5f * ((v - 1.0f) * (v - 3.0f) - 1.0f);
}

void ButtonMoveHandle::SetDragForceText(Engine::TextLabel* label) { dragForceText = Engine::Ref<Engine::TextLabel>(label); }

bool ButtonMoveHandle::FindReferences()
{
    // Handle and stick hang on the surface, so they are searched only once it is set, and a
    // missing surface is the one reported. If both others are missing, the later one, the stick,
    // is named.
    const char* missing = nullptr;
    if (m_Surface.IsNull())
    {
        Engine::GameObject* tagged = GetScene().FindWithTag(SURFACE_TAG);
        Engine::GameObject* child = tagged ? tagged->GetChild(1) : nullptr;
        if (child) m_Surface = Engine::Ref<Engine::RectTransform>(child->GetComponent<Engine::RectTransform>());
        if (m_Surface.IsNull()) missing = !tagged ? "an object tagged \"JoystickRotate\"" : "the surface (a second child with a rectangle) of \"JoystickRotate\"";
    }
    if (m_Handle.IsNull() && !m_Surface.IsNull())
    {
        Engine::GameObject* child = m_Surface->GetGameObject().GetChild(0);
        if (child) m_Handle = Engine::Ref<Engine::RectTransform>(child->GetComponent<Engine::RectTransform>());
        if (m_Handle.IsNull()) missing = "the handle (the surface's first child with a rectangle)";
    }
    if (stick.IsNull() && !m_Surface.IsNull())
    {
        stick = Engine::Ref<Veltrane::Runtime::Common::TouchStick>(m_Surface->GetGameObject().GetComponent<Veltrane::Runtime::Common::TouchStick>());
        if (stick.IsNull()) missing = "a touch stick on the surface";
    }
    if (!missing) return true;
    // The search is repeated on each call until it succeeds, but the flag is never cleared, so a
    // component warns once.
    if (!m_WarnedLookup)
    {
        m_WarnedLookup = true;
        Engine::Log::Warning("ButtonMoveHandle on '" + GetGameObject().Name() + "' finds no " + missing + ": it does nothing until one is there");
    }
    return false;
}

void ButtonMoveHandle::Update()
{
    if (!FindReferences()) return;
    if (!isTouching) return;
    const Engine::Vector3 world = m_Handle->Position();
    const Engine::Vector2 position{world.x, world.y};
    const float travel = Engine::Math::Distance(position, previousPosition);

    // A distance of 0 would give 0 / 0 for a still handle: it takes the limits instead (no travel no
    // force, any travel the largest).
    float target;
    // With the defaults, a travel of 50 in one frame gives 50 / 200 * 10 = 2.5, and 200 or more
    // gives 10.
    if (maxDragDistance != 0.0f)
        target = Engine::Math::Clamp(travel / maxDragDistance * maxForceConvert, 0.0f, maxForceConvert);
    else
        target = travel > 0.0f ? maxForceConvert : 0.0f;

    const float delta = Engine::Time::DeltaTime();
    // Clamped in both modes: a frame longer than the smoothing time lands on the target, no further. A
    // smoothing time of 0 jumps to the target.
    const float u = smoothTime != 0.0f ? Engine::Math::Clamp01(delta / smoothTime) : 1.0f;
    // Each frame starts again from the current force. With a frame time of 0.02 and a smoothTime
    // of 0.1, u is 0.2: going from 0 to 10, linear reaches 2 and the ease-in-out 0.8.
    switch (smoothingMode)
    {
        case SmoothingMode::Linear: smoothForce = smoothForce + (target - smoothForce) * u; break;
        case SmoothingMode::QuadEaseInOut: smoothForce = QuadEaseInOut(smoothForce, target, u); break;
        default: break;
    }

    if (Engine::TextLabel* label = dragForceText.Get())
    {
        label->SetText(FormatForce(smoothForce));
        if (label->Text() != previousForceText)
        {
            onForceTextChange.Invoke();
            // Read after the listeners ran, so text they wrote themselves becomes what the next
            // frame compares with.
            if (Engine::TextLabel* again = dragForceText.Get()) previousForceText = again->Text();
        }
    }

    if (!m_Handle) return;
    const Engine::Vector3 now = m_Handle->Position();
    const Engine::Vector2 current{now.x, now.y};
    if (Engine::Math::SqrMagnitude(previousPosition - current) < 9.9999994e-11f)
    {
        timeSinceLastMove += delta;
        // Raising the event restarts the count, so a handle held still raises it about every 0.25
        // seconds by default.
        if (timeSinceLastMove >= holdThreshold)
        {
            onHoldPosition.Invoke();
            timeSinceLastMove = 0.0f;
        }
    }
    else
    {
        onPositionChange.Invoke();
        timeSinceLastMove = 0.0f;
    }
    if (m_Handle)
    {
        // Read once more so that a move made by a listener is not counted as travel in the next
        // frame.
        const Engine::Vector3 last = m_Handle->Position();
        previousPosition = {last.x, last.y};
    }
}

void ButtonMoveHandle::SetForceText(std::string text)
{
    if (Engine::TextLabel* label = dragForceText.Get()) label->SetText(std::move(text));
}

void ButtonMoveHandle::OnPointerDown(Engine::PointerEventData& event)
{
    // Pointer events come in the input phase, before the first update has looked the parts up.
    if (!FindReferences()) return;
    isTouching = true;
    PointerDownSteps(event, invertXAxis, invertYAxis);
    PoniterDown.Invoke();
    previousPosition = event.Position;
}

void ButtonMoveHandle::OnPointerUp(Engine::PointerEventData& event)
{
    if (!FindReferences()) return;
    isTouching = false;
    PointerUpSteps(event);
    PoniterUp.Invoke();
    // Update stops early without a touch, so the force would not fall by itself. Label and
    // previousForceText are reset together, and onForceTextChange is not raised for it.
    smoothForce = 0.0f;
    SetForceText("0.00");
    previousForceText = "0.00";
}

void ButtonMoveHandle::OnDrag(Engine::PointerEventData& event)
{
    if (FindReferences()) DragStep(event, invertXAxis, invertYAxis);
}

void ButtonMoveHandle::Serialize(Engine::Archive& ar)
{
    // The keys are the names used in stored data, spelling included, so renaming one would leave
    // its stored value unread. Touch state such as isTouching and smoothForce is not stored.
    ar("smoothingMode", smoothingMode);
    ar("holdThreshold", holdThreshold);
    ar("maxForceConvert", maxForceConvert);
    ar("maxDragDistance", maxDragDistance);
    ar("smoothTime", smoothTime);
    ar("onHoldPosition", onHoldPosition);
    ar("onPositionChange", onPositionChange);
    ar("onForceTextChange", onForceTextChange);
    ar("PoniterDown", PoniterDown);
    ar("PoniterUp", PoniterUp);
    ar("dragForceText", dragForceText);
    TouchStickHandler::Serialize(ar);
    ar("invertXAxis", invertXAxis);
    ar("invertYAxis", invertYAxis);
}
