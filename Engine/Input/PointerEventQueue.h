#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/PointerEvents.h"

#include <cstdint>
#include <vector>

namespace Engine
{
    class Scene;
    class RectTransform;

    enum class PointerEventKind : int32_t
    {
        Down,
        Drag,
        Up,
    };

    // Pointer events waiting for the input phase, where they are delivered in order to the user
    // interface: a down to the topmost object under the pointer (the last made, among active objects
    // with a rectangle) that has a down handler, on itself or an ancestor; the drags and the up of that
    // pointer to the same object, while it lives.
    class PointerEventQueue
    {
    public:
        void Push(PointerEventKind kind, int32_t pointerId, const Vector2& position);
        void Deliver(Scene& scene);

        // The object that took the pointer's down and has not had its up; null when none.
        GameObject* PressTarget(int32_t pointerId) const;

    private:
        struct Pending
        {
            PointerEventKind Kind;
            PointerEventData Data;
        };
        struct Press
        {
            int32_t PointerId;
            Ref<GameObject> Target;
            Vector2 Last;
        };

        GameObject* HitTest(Scene& scene, const Vector2& position);
        Press* FindPress(int32_t pointerId);

        std::vector<Pending> m_Pending;
        std::vector<Pending> m_Delivering;
        std::vector<Press> m_Presses;
        std::vector<RectTransform*> m_Rects;
    };
}
