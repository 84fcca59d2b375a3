#pragma once

#include "Framework/Input/TouchStick.h"

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/RectTransform.h"

#include <cstdint>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Common
{
    // What the floating-stick handlers share: the framework stick they forward pointer events to, the
    // stick's surface (shown under the finger) and its handle, and the steps of a pointer down, a drag
    // and a pointer up. A handler missing one of the three skips the event and logs it once.
    //
    // Stored fields: stick, Surface, Handle (none).
    class TouchStickHandler : public Engine::Component,
                              public Engine::IDragHandler,
                              public Engine::IPointerDownHandler,
                              public Engine::IPointerUpHandler
    {
    public:
        TouchStick* Stick() const { return stick.Get(); }
        Engine::RectTransform* Surface() const { return m_Surface.Get(); }
        Engine::RectTransform* Handle() const { return m_Handle.Get(); }
        void SetReferences(TouchStick* touchStick, Engine::RectTransform* surface, Engine::RectTransform* handle);

        // The position to forward: the event's with the flagged axes negated.
        static Engine::Vector2 InvertPosition(const Engine::PointerEventData& event, bool invertX, bool invertY);

        void Serialize(Engine::Archive& ar) override;

    protected:
        // Pointer down: show the surface, run the drag step, place the surface under the (forwarded)
        // position, centre the handle and forward the down.
        void PointerDownSteps(Engine::PointerEventData& event, bool invertX, bool invertY);
        // Drag step: the handle to (0, zoomType), the position replaced by the inverted one, forwarded.
        void DragStep(Engine::PointerEventData& event, bool invertX, bool invertY);
        // Pointer up: hide the surface, the handle to (0, zoomType), forward the up.
        void PointerUpSteps(Engine::PointerEventData& event);
        // Whether the three references are set; the first time one is missing, a warning names it.
        bool HasReferences();

        Engine::Ref<TouchStick> stick;
        Engine::Ref<Engine::RectTransform> m_Surface;
        Engine::Ref<Engine::RectTransform> m_Handle;
        float zoomType = 1.0f;

    private:
        bool m_Warned = false;
    };
}
