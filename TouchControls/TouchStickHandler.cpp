/*
 * Moves an on-screen stick's surface and handle with the pointer and passes the pointer events on
 * to the framework stick. The handlers built on it call HasReferences before any of the steps,
 * because the down and up steps dereference the surface without a check. DragStep also runs inside
 * a pointer down and rewrites the event itself, so whatever follows it sees the inverted position.
 */
#include "TouchControls/TouchStickHandler.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <typeinfo>

namespace Veltrane::Runtime::Common
{
    void TouchStickHandler::SetReferences(TouchStick* touchStick, Engine::RectTransform* surface, Engine::RectTransform* handle)
    {
        stick = Engine::Ref<TouchStick>(touchStick);
        m_Surface = Engine::Ref<Engine::RectTransform>(surface);
        m_Handle = Engine::Ref<Engine::RectTransform>(handle);
    }

    Engine::Vector2 TouchStickHandler::InvertPosition(const Engine::PointerEventData& event, bool invertX, bool invertY)
    {
        return {invertX ? -event.Position.x : event.Position.x, invertY ? -event.Position.y : event.Position.y};
    }

    bool TouchStickHandler::HasReferences()
    {
        // Tested in this order, and only the first gap is named: with stick and Handle both unset,
        // the warning says "stick". The flag is never cleared, so a different gap later skips
        // events silently.
        const char* missing = stick.IsNull() ? "stick" : m_Surface.IsNull() ? "Surface" : m_Handle.IsNull() ? "Handle" : nullptr;
        if (!missing) return true;
        if (!m_Warned)
        {
            m_Warned = true;
            Engine::Log::Warning(Engine::TypeRegistry::NameOf(typeid(*this)) + " on '" + GetGameObject().Name() + "' has no " +
                                 missing + ": its pointer events are skipped");
        }
        return false;
    }

    void TouchStickHandler::PointerDownSteps(Engine::PointerEventData& event, bool invertX, bool invertY)
    {
        m_Surface->GetGameObject().SetActive(true);
        // Leaves the inverted position in the event, so the lines below must not negate it again:
        // with invertX, (300, 200) has become (-300, 200) for both the surface and the forwarded
        // down.
        DragStep(event, invertX, invertY);
        // Held in locals: the forwarded calls below run scene code.
        Engine::RectTransform* surface = m_Surface.Get();
        Engine::RectTransform* handle = m_Handle.Get();
        TouchStick* touchStick = stick.Get();
        // Checked again although the caller has tested the references, since the OnDrag call
        // inside the drag step may have destroyed one of them.
        if (!surface || !handle || !touchStick) return;
        surface->SetPosition({event.Position.x, event.Position.y, 0.0f});
        handle->SetAnchoredPosition({0.0f, 0.0f});
        touchStick->OnPointerDown(event);
    }

    void TouchStickHandler::DragStep(Engine::PointerEventData& event, bool invertX, bool invertY)
    {
        if (Engine::RectTransform* handle = m_Handle.Get()) handle->SetAnchoredPosition({0.0f, zoomType});
        event.Position = InvertPosition(event, invertX, invertY);
        if (TouchStick* touchStick = stick.Get()) touchStick->OnDrag(event);
    }

    void TouchStickHandler::PointerUpSteps(Engine::PointerEventData& event)
    {
        m_Surface->GetGameObject().SetActive(false);
        if (Engine::RectTransform* handle = m_Handle.Get()) handle->SetAnchoredPosition({0.0f, zoomType});
        // The event's position goes out as it arrived; unlike a down or a drag, an up applies no
        // inversion.
        if (TouchStick* touchStick = stick.Get()) touchStick->OnPointerUp(event);
    }

    void TouchStickHandler::Serialize(Engine::Archive& ar)
    {
        ar("stick", stick);
        ar("Surface", m_Surface);
        ar("Handle", m_Handle);
    }
}
