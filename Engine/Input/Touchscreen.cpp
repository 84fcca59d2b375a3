/*
 * Keeps the finger slots of a touchscreen and the queue of changes made to them. Press, Move and
 * Release only record a change; ApplyQueued later ages the slots, plays the queue into them and
 * lists in m_Applied what took effect. Readers see the slots as the last ApplyQueued left them,
 * and the input system makes its pointer events from that list.
 */
#include "Engine/Input/Touchscreen.h"

#include "Engine/Core/Errors.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Scene/Scene.h"

#include <string>

namespace Engine
{
    // Asking for the input system makes it if the scene has none, so a scene with a touchscreen
    // also has the system that applies its queue.
    Touchscreen::Touchscreen(Scene& scene) { InputSystem::Of(scene); }

    Touchscreen* Touchscreen::Current()
    {
        Scene* scene = Scene::Current();
        if (!scene) return nullptr;
        Touchscreen& device = scene->Service<Touchscreen>();
        return device.m_Attached ? &device : nullptr;
    }

    void Touchscreen::Attach(size_t slotCount)
    {
        m_Attached = true;
        // The touch id counter is not reset here, so ids keep rising across attachments.
        m_Slots.assign(slotCount, TouchSlot{});
        m_Queued.clear();
        m_Applied.clear();
        // Room for a busy frame, so the input phase does not allocate.
        m_Queued.reserve(slotCount * 4 + 4);
        m_Applied.reserve(slotCount * 4 + 4);
    }

    void Touchscreen::Detach()
    {
        m_Attached = false;
        m_Slots.clear();
        m_Queued.clear();
        m_Applied.clear();
    }

    size_t Touchscreen::TouchCount() const
    {
        size_t count = 0;
        for (const TouchSlot& slot : m_Slots) count += slot.InContact() ? 1 : 0;
        return count;
    }

    const TouchSlot* Touchscreen::ActiveTouch(size_t index) const
    {
        // The index counts down only on slots in contact. With slots 1 and 4 touched, index 1
        // passes over slot 1 and answers slot 4.
        for (const TouchSlot& slot : m_Slots)
            if (slot.InContact() && index-- == 0) return &slot;
        return nullptr;
    }

    void Touchscreen::Press(int32_t slot, const Vector2& position) { Queue(TouchChange::Kind::Down, slot, position); }
    void Touchscreen::Move(int32_t slot, const Vector2& position) { Queue(TouchChange::Kind::Move, slot, position); }
    // The zero position is a filler: ApplyQueued replaces it with the slot's last position.
    void Touchscreen::Release(int32_t slot) { Queue(TouchChange::Kind::Up, slot, Vector2{0.0f}); }

    void Touchscreen::Queue(TouchChange::Kind kind, int32_t slot, const Vector2& position)
    {
        // ApplyQueued indexes m_Slots without a check and relies on this one. Attach and Detach
        // empty the queue along with the slots, so no queued slot number outlives its range. With
        // no device attached there are no slots, and every call throws.
        if (slot < 0 || static_cast<size_t>(slot) >= m_Slots.size())
            throw ArgumentOutOfRange("touch slot " + std::to_string(slot) + " of a touchscreen with " +
                                     std::to_string(m_Slots.size()) + " slots");
        m_Queued.push_back(TouchChange{kind, slot, position});
    }

    void Touchscreen::ApplyQueued()
    {
        // Ageing comes before the queue is played, so Began and Ended each stay readable for one
        // frame: a finger that began last frame and has not moved since becomes Stationary.
        for (TouchSlot& slot : m_Slots)
        {
            slot.Delta = Vector2{0.0f};
            if (slot.Phase == TouchPhase::Ended || slot.Phase == TouchPhase::Canceled) slot.Phase = TouchPhase::None;
            else if (slot.Phase == TouchPhase::Began || slot.Phase == TouchPhase::Moved) slot.Phase = TouchPhase::Stationary;
        }
        m_Applied.clear();
        for (TouchChange& change : m_Queued)
        {
            TouchSlot& slot = m_Slots[static_cast<size_t>(change.Slot)];
            switch (change.What)
            {
                case TouchChange::Kind::Down:
                    // A press on a slot still in contact lifts the old finger first, so whatever took its
                    // down also hears its up.
                    if (slot.InContact()) m_Applied.push_back(TouchChange{TouchChange::Kind::Up, change.Slot, slot.Position});
                    slot.Position = change.Position;
                    slot.Delta = Vector2{0.0f};
                    slot.Phase = TouchPhase::Began;
                    // The first touch gets id 1, leaving 0 for a slot not touched since it was
                    // attached.
                    slot.TouchId = ++m_NextTouchId;
                    break;
                case TouchChange::Kind::Move:
                    // This continues the outer loop, so a move of a lifted finger is left out of
                    // m_Applied and makes no pointer event.
                    if (!slot.InContact()) continue;
                    // From (100,50), moves to (110,50) and (110,70) in one frame add up to a delta
                    // of (10,20), while both stay separate entries in m_Applied.
                    slot.Delta += change.Position - slot.Position;
                    slot.Position = change.Position;
                    // A finger that lands and moves in the same frame still reads as Began.
                    if (slot.Phase != TouchPhase::Began) slot.Phase = TouchPhase::Moved;
                    break;
                case TouchChange::Kind::Up:
                    if (!slot.InContact()) continue;
                    // A tap that lands and lifts within one frame shows only Ended in its slot,
                    // but m_Applied holds both the down and the up.
                    slot.Phase = TouchPhase::Ended;
                    change.Position = slot.Position;
                    break;
            }
            m_Applied.push_back(change);
        }
        m_Queued.clear();
    }
}
