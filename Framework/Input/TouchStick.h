#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Serialization/Enum.h"
#include "Engine/UI/PointerEvents.h"

#include <cstdint>

namespace Engine
{
    class Archive;
    class RectTransform;
}

namespace Veltrane::Runtime::Common
{
    // Which motion input of the framework a stick feeds; None for a stick read by its own handler only.
    enum class TouchStickMotion : int32_t
    {
        Primary = 0,
        Secondary = 1,
        None = 2,
    };
    VELTRANE_ENUM(TouchStickMotion,
                  {{TouchStickMotion::Primary, "Primary"}, {TouchStickMotion::Secondary, "Secondary"}, {TouchStickMotion::None, "None"}})

    // The framework's on-screen stick, on the object of its surface (the ring, with a rectangle). Its
    // value is the pointer's offset from the surface's centre over half the surface's size, at most 1
    // long; it places its knob there. A pointer down does what a drag does; a pointer up sets the value
    // to zero and centres the knob. It takes no pointer events by itself: the touch area's handlers
    // forward them.
    //
    // Stored fields: m_Motion (Primary), m_Knob (the knob's rectangle; the first child's when none).
    class TouchStick final : public Engine::Component
    {
    public:
        void OnPointerDown(Engine::PointerEventData& event);
        void OnDrag(Engine::PointerEventData& event);
        void OnPointerUp(Engine::PointerEventData& event);

        const Engine::Vector2& Value() const { return m_Value; }
        TouchStickMotion Motion() const { return m_Motion; }
        void SetMotion(TouchStickMotion motion) { m_Motion = motion; }

        // The first stick of that motion in the current scene that has awoken (a hidden surface
        // included: its value is zero); null when there is none.
        static TouchStick* Find(TouchStickMotion motion);

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Awake() override;
        void OnDestroy() override;

    private:
        Engine::RectTransform* Knob();

        TouchStickMotion m_Motion = TouchStickMotion::Primary;
        Engine::Ref<Engine::RectTransform> m_Knob;
        Engine::Vector2 m_Value{0.0f};
    };
}
