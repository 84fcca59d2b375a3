#pragma once

#include "Framework/Input/InputValueVector2.h"

#include "Engine/Core/Math.h"
#include "Engine/Input/InputAction.h"

#include <cstdint>
#include <memory>

namespace Veltrane::Runtime::Common
{
    // The screen region a touch input value reads.
    enum class TouchRegion : int32_t
    {
        FullTouch,
        HalfLeft,
        HalfRight,
        SafeTouch,
    };

    namespace TouchRegions
    {
        // The fallback action's name: the title of the region's plain member.
        const char* ActionName(TouchRegion region);
        // Whether the current scene has a touchscreen device with at least one slot.
        bool HasTouchSlots();
        // Whether a position lies in the region, with W2 and H2 the screen's halves in whole pixels
        // (rounded toward zero); all comparisons are strict. Full Touch takes every position.
        bool Contains(TouchRegion region, const Engine::Vector2& position, float halfWidth, float halfHeight);
        // The first touch slot in the region, in slot order (Full Touch: slot 0 alone), its travel with
        // the signs given; (0, 0) without a touchscreen, slots or a slot in the region. Allocates
        // nothing: it walks the slots in place.
        Engine::Vector2 Read(TouchRegion region, bool invertX, bool invertY);

        // The processing chain of both fallback bindings: Y negated, times 3, over the screen size,
        // over the unscaled frame time.
        inline constexpr const char* FALLBACK_PROCESSORS =
            "InvertVector2(invertX=false,invertY=true),ScaleVector2(x=3,y=3),DivideByScreenSize,DivideByUnscaledDeltaTime";
    }

    // A touch input value: the per-frame travel in pixels of the first touch slot in its region, or,
    // with no touchscreen (or one without slots), its fallback input action's value. The action is made
    // at the first start-up or read and kept; dispose disables and releases it for good, after which
    // the fallback answers (0, 0). No serialized fields: a slot stores only the class.
    template <TouchRegion REGION, bool INVERT_X, bool INVERT_Y>
    class TTouchInputValue : public TInputValueVector2
    {
    public:
        void OnStartup() override { Enable(); }
        void OnDispose() override { Disable(); }

        Engine::Vector2 Read() const override
        {
            if (TouchRegions::HasTouchSlots())
            {
                if constexpr (REGION == TouchRegion::HalfRight)
                    return GetRightHalfTouchInput();
                else
                    return GetLeftHalfTouchInput();
            }
            const Engine::InputAction* action = InputAction();
            return action ? action->ReadValueVector2() : Engine::Vector2{0.0f};
        }

        // The fallback action, made on first use; null once disposed.
        Engine::InputAction* InputAction() const
        {
            if (m_Disposed) return nullptr;
            if (!m_InputAction)
            {
                m_InputAction = std::make_unique<Engine::InputAction>(TouchRegions::ActionName(REGION), Engine::InputActionType::Value);
                m_InputAction->AddBinding("<Touchscreen>/position", "", TouchRegions::FALLBACK_PROCESSORS, "");
                m_InputAction->AddBinding("<Touchscreen>/delta", "", TouchRegions::FALLBACK_PROCESSORS, "");
            }
            return m_InputAction.get();
        }

    private:
        void Enable()
        {
            if (Engine::InputAction* action = InputAction()) action->Enable();
        }

        void Disable()
        {
            if (Engine::InputAction* action = InputAction())
            {
                action->Disable();
                action->Dispose();
            }
            m_InputAction.reset();
            m_Disposed = true;
        }

        Engine::Vector2 GetLeftHalfTouchInput() const { return TouchRegions::Read(REGION, INVERT_X, INVERT_Y); }
        Engine::Vector2 GetRightHalfTouchInput() const { return TouchRegions::Read(REGION, INVERT_X, INVERT_Y); }

        mutable std::unique_ptr<Engine::InputAction> m_InputAction;
        bool m_Disposed = false;
    };
}
