#pragma once

#include "Engine/Core/Math.h"

#include <cstdint>

namespace Engine
{
    // What a pointer callback receives. Handlers may overwrite the position before they forward the
    // event to another handler.
    struct PointerEventData
    {
        // Screen position in pixels, origin at the lower-left corner.
        Vector2 Position{0.0f};
        // Travel since the last event of this pointer, in pixels.
        Vector2 Delta{0.0f};
        // The touch slot, or -1 for a pointer that is not a finger.
        int32_t PointerId = -1;
    };

    // Components of a user-interface object that take pointer callbacks. A pointer down goes to the
    // topmost object under the pointer that has a down handler; the drags and the up of that pointer go
    // to the same object.
    class IPointerDownHandler
    {
    public:
        virtual ~IPointerDownHandler() = default;
        virtual void OnPointerDown(PointerEventData& event) = 0;
    };

    class IDragHandler
    {
    public:
        virtual ~IDragHandler() = default;
        virtual void OnDrag(PointerEventData& event) = 0;
    };

    class IPointerUpHandler
    {
    public:
        virtual ~IPointerUpHandler() = default;
        virtual void OnPointerUp(PointerEventData& event) = 0;
    };
}
