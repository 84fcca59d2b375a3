#pragma once

#include "Engine/Core/Math.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine
{
    class Scene;

    enum class TouchPhase : int32_t
    {
        None = 0,
        Began = 1,
        Moved = 2,
        Stationary = 3,
        Ended = 4,
        Canceled = 5,
    };

    // One finger slot of the touchscreen. A slot keeps its last position after its finger lifts (the
    // device reports stale slots as they are); its delta is the travel of the current frame only.
    struct TouchSlot
    {
        Vector2 Position{0.0f};
        Vector2 Delta{0.0f};
        TouchPhase Phase = TouchPhase::None;
        int32_t TouchId = 0;

        bool InContact() const
        {
            return Phase == TouchPhase::Began || Phase == TouchPhase::Moved || Phase == TouchPhase::Stationary;
        }
    };

    // What a finger did during a frame, in the order it happened; the pointer events are made from it.
    struct TouchChange
    {
        enum class Kind : int32_t
        {
            Down,
            Move,
            Up,
        };
        Kind What = Kind::Down;
        int32_t Slot = 0;
        Vector2 Position{0.0f};
    };

    // The phone's touchscreen, one per scene, in pixels with the origin at the lower-left corner of the
    // screen. A scene has no touchscreen device until one is attached (a desktop has none). Tests and
    // scene scripts queue what fingers do; the input phase of the next frame applies it, so every
    // reader sees the same slots for the whole frame.
    class Touchscreen
    {
    public:
        static constexpr size_t DEFAULT_SLOT_COUNT = 10;

        explicit Touchscreen(Scene& scene);

        // The current scene's touchscreen device when one is attached; null otherwise.
        static Touchscreen* Current();

        bool Attached() const { return m_Attached; }
        // A device with that many slots (0 is a device without slots). Attaching again resets the slots.
        void Attach(size_t slotCount = DEFAULT_SLOT_COUNT);
        void Detach();

        std::span<const TouchSlot> Slots() const { return m_Slots; }
        // The fingers on the screen now.
        size_t TouchCount() const;
        // The i-th finger on the screen, in slot order; null past the last.
        const TouchSlot* ActiveTouch(size_t index) const;

        // Queued for the next input phase. A slot out of range is an ArgumentOutOfRange.
        void Press(int32_t slot, const Vector2& position);
        void Move(int32_t slot, const Vector2& position);
        void Release(int32_t slot);

        // The input phase: last frame's deltas go to zero, lifted fingers leave contact, then the
        // queued changes apply in order (moves within a frame add up to its delta).
        void ApplyQueued();
        // The changes applied by the last input phase.
        std::span<const TouchChange> FrameChanges() const { return m_Applied; }

    private:
        void Queue(TouchChange::Kind kind, int32_t slot, const Vector2& position);

        bool m_Attached = false;
        int32_t m_NextTouchId = 0;
        std::vector<TouchSlot> m_Slots;
        std::vector<TouchChange> m_Queued;
        std::vector<TouchChange> m_Applied;
    };
}
