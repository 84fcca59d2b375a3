/*
 * Turns forwarded pointer positions into a 2D value and moves a knob to match. Press and drag
 * share one calculation, and release returns value and knob to zero. Awake and OnDestroy maintain
 * a static list of sticks, which Find searches so that a reader can reach a stick by its motion
 * alone.
 */
#include "Framework/Input/TouchStick.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/UI/RectTransform.h"

#include <vector>

namespace Veltrane::Runtime::Common
{
    void TouchStick::OnPointerDown(Engine::PointerEventData& event) { OnDrag(event); }

    void TouchStick::OnDrag(Engine::PointerEventData& event)
    {
        const Engine::RectTransform* surface = GetGameObject().GetComponent<Engine::RectTransform>();
        if (!surface) return;
        const Engine::Vector2 half = surface->ScreenSize() * 0.5f;
        // On a surface of 200 by 100, an offset of (50, 25) over the half size (100, 50) gives
        // (0.5, 0.5), and the knob goes to (50, 25). A corner gives (1, 1), which is cut to about
        // (0.71, 0.71), so the knob's reach is an ellipse fitted to the surface.
        const Engine::Vector2 offset = event.Position - surface->ScreenCenter();
        // A surface of no size has no inside: the value only points.
        const Engine::Vector2 scaled{half.x > 0.0f ? offset.x / half.x : 0.0f, half.y > 0.0f ? offset.y / half.y : 0.0f};
        m_Value = Engine::Math::ClampMagnitude(scaled, 1.0f);
        if (Engine::RectTransform* knob = Knob()) knob->SetAnchoredPosition(m_Value * half);
    }

    void TouchStick::OnPointerUp(Engine::PointerEventData&)
    {
        m_Value = Engine::Vector2{0.0f};
        if (Engine::RectTransform* knob = Knob()) knob->SetAnchoredPosition(Engine::Vector2{0.0f});
    }

    Engine::RectTransform* TouchStick::Knob()
    {
        // The child is looked up only while the reference is null, and a find is kept in m_Knob.
        // With no child, or a child without a rectangle, the result stays null, which is why
        // callers test it.
        if (m_Knob.IsNull())
            if (Engine::GameObject* child = GetGameObject().GetChild(0)) m_Knob = child->GetComponent<Engine::RectTransform>();
        return m_Knob.Get();
    }

    namespace
    {
        // Sticks between their Awake and OnDestroy, in the order they awoke.
        std::vector<TouchStick*>& AwakeSticks()
        {
            static std::vector<TouchStick*> sticks;
            return sticks;
        }
    }

    void TouchStick::Awake() { AwakeSticks().push_back(this); }
    // Find dereferences every listed pointer it passes, so a stick has to leave the list before it
    // goes.
    void TouchStick::OnDestroy() { std::erase(AwakeSticks(), this); }

    TouchStick* TouchStick::Find(TouchStickMotion motion)
    {
        const Engine::Scene* scene = Engine::Scene::Current();
        // The list spans scenes, hence the scene test. If two sticks share a motion, the one that
        // awoke first wins.
        for (TouchStick* stick : AwakeSticks())
            if (stick->Motion() == motion && &stick->GetScene() == scene && stick->IsAlive()) return stick;
        return nullptr;
    }

    void TouchStick::Serialize(Engine::Archive& ar)
    {
        ar("m_Motion", m_Motion);
        ar("m_Knob", m_Knob);
    }
}
