/*
 * Queues pointer events and delivers them as handler calls on scene objects. Deliver takes the
 * pending batch in order: a down is hit-tested and its target is remembered in m_Presses by
 * pointer id, and later drags and the up look that record up instead of testing again. The record
 * also holds the pointer's last position, from which each event's delta is worked out.
 */
#include "Engine/Input/PointerEventQueue.h"

#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine
{
    namespace
    {
        template <class THandler, class TCall>
        void Dispatch(GameObject& target, TCall call)
        {
            // By index: a handler may add components to its object.
            const auto& components = target.Components();
            for (size_t i = 0; i < components.size(); ++i)
            {
                Component* component = components[i].get();
                if (!component->IsActiveAndEnabled()) continue;
                if (auto* handler = dynamic_cast<THandler*>(component)) call(*handler);
            }
        }

        // Applies the same tests as Dispatch, so an object chosen by HitTest has an enabled
        // component for the down to reach.
        template <class THandler>
        bool HasHandler(const GameObject& object)
        {
            for (const auto& component : object.Components())
                if (component->IsActiveAndEnabled() && dynamic_cast<THandler*>(component.get())) return true;
            return false;
        }
    }

    void PointerEventQueue::Push(PointerEventKind kind, int32_t pointerId, const Vector2& position)
    {
        m_Pending.push_back(Pending{kind, PointerEventData{position, Vector2{0.0f}, pointerId}});
    }

    GameObject* PointerEventQueue::PressTarget(int32_t pointerId) const
    {
        for (const Press& press : m_Presses)
            if (press.PointerId == pointerId) return press.Target.Get();
        return nullptr;
    }

    PointerEventQueue::Press* PointerEventQueue::FindPress(int32_t pointerId)
    {
        for (Press& press : m_Presses)
            if (press.PointerId == pointerId) return &press;
        return nullptr;
    }

    GameObject* PointerEventQueue::HitTest(Scene& scene, const Vector2& position)
    {
        scene.FindObjectsOfType(m_Rects);
        // Walks from the back of the list. A rectangle with no down handler on itself or its
        // ancestors does not block the pointer: the search goes on to the rectangles after it.
        for (auto it = m_Rects.rbegin(); it != m_Rects.rend(); ++it)
        {
            if (!(*it)->IsActiveAndEnabled() || !(*it)->Contains(position)) continue;
            for (GameObject* node = &(*it)->GetGameObject(); node; node = node->Parent())
                if (HasHandler<IPointerDownHandler>(*node)) return node;
        }
        return nullptr;
    }

    void PointerEventQueue::Deliver(Scene& scene)
    {
        if (m_Pending.empty()) return;
        // Events a handler pushes while this batch runs wait for the next input phase.
        m_Delivering.swap(m_Pending);
        // Push appends to m_Pending only, so a handler that pushes cannot invalidate the
        // references this loop holds.
        for (Pending& pending : m_Delivering)
        {
            PointerEventData& data = pending.Data;
            Press* press = FindPress(data.PointerId);
            if (pending.Kind == PointerEventKind::Down)
            {
                GameObject* target = HitTest(scene, data.Position);
                if (!target) continue;
                // A second down without an up between reuses the record, which keeps one press per
                // pointer id.
                if (press)
                    *press = Press{data.PointerId, Ref<GameObject>(target), data.Position};
                else
                    m_Presses.push_back(Press{data.PointerId, Ref<GameObject>(target), data.Position});
                Dispatch<IPointerDownHandler>(*target, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
                continue;
            }
            // Drags and ups of a pointer with no recorded press are dropped.
            if (!press) continue;
            // After a down at (10,10), a drag to (14,10) has delta (4,0), and a next drag to
            // (15,12) has (1,2).
            data.Delta = data.Position - press->Last;
            press->Last = data.Position;
            // The target is copied because the erase below leaves press dangling. Erasing before
            // the dispatch means PressTarget already answers null for this pointer inside
            // OnPointerUp.
            Ref<GameObject> target = press->Target;
            if (pending.Kind == PointerEventKind::Up)
                std::erase_if(m_Presses, [id = data.PointerId](const Press& p) { return p.PointerId == id; });
            GameObject* object = target.Get();
            // The press stays on record while its target is inactive, with its last position kept
            // up to date, so drags resume without a jump if the target becomes active again.
            if (!object || !object->ActiveInHierarchy()) continue;
            if (pending.Kind == PointerEventKind::Drag)
                Dispatch<IDragHandler>(*object, [&data](IDragHandler& h) { h.OnDrag(data); });
            else
                Dispatch<IPointerUpHandler>(*object, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
        }
        m_Delivering.clear();
    }
}
