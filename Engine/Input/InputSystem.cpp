/*
 * Carries out the input phase: queued touches are applied first, each resulting change is queued
 * as a pointer event, then the whole queue is delivered to the scene.
 */
#include "Engine/Input/InputSystem.h"

#include "Engine/Input/Touchscreen.h"

namespace Engine
{
    InputSystem::InputSystem(Scene& scene) : m_Scene(scene) { scene.AddSystem(this); }

    void InputSystem::EarlyUpdate()
    {
        Touchscreen& touchscreen = m_Scene.Service<Touchscreen>();
        if (touchscreen.Attached())
        {
            touchscreen.ApplyQueued();
            for (const TouchChange& change : touchscreen.FrameChanges())
            {
                const PointerEventKind kind = change.What == TouchChange::Kind::Down ? PointerEventKind::Down
                                              : change.What == TouchChange::Kind::Move ? PointerEventKind::Drag
                                                                                        : PointerEventKind::Up;
                m_Pointers.Push(kind, change.Slot, change.Position);
            }
        }
        // Delivery also runs with no touchscreen attached, because other code can push events
        // through Pointers().
        m_Pointers.Deliver(m_Scene);
    }
}
