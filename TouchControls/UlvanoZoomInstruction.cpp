/*
 * Turns a two-finger pinch into one fixed step of a shot's zoom level per run. Run checks the zoom
 * system, the player and the finger count in turn and completes early when one of them does not
 * fit. It then compares the distance between two fingers now with their distance before this
 * frame's travel. No gesture state is kept between runs, because each slot carries its own delta.
 */
#include "TouchControls/UlvanoZoomInstruction.h"

#include "TouchControls/UlvanoStickHandlers.h"

#include "Framework/Cameras/ShotSystemZoom.h"
#include "Framework/Properties/PropertyGetGameObject.h"

#include "Engine/Input/Touchscreen.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::VisualScripting::Ulvano
{
    UlvanoZoomInstruction::UlvanoZoomInstruction()
        : m_ShotSmoothTime(50.0), m_zoomSpeed(1.0), m_minZoom(0.1), m_maxZoom(1.0)
    {
    }

    Engine::Task UlvanoZoomInstruction::Run(Common::Args args)
    {
        Cameras::ShotSystemZoom* zoom = GetZoomSystem(args);
        if (!zoom) return Completed();
        zoom->SetSmoothTime(static_cast<float>(m_ShotSmoothTime.Get(args)));

        const Common::PlayerMotion motion = Common::ReadPlayerMotion();
        if (motion == Common::PlayerMotion::NoPlayer) return Completed();
        const Engine::Touchscreen* touchscreen = Engine::Touchscreen::Current();
        const size_t touches = touchscreen ? touchscreen->TouchCount() : 0;
        // A player without a character is neither standing nor moving, so no finger count makes a
        // pinch. A true result also implies that touchscreen is not null, which the calls below
        // rely on.
        const bool pinches = (touches == 2 && motion == Common::PlayerMotion::Standing) ||
                             (touches == 3 && motion == Common::PlayerMotion::Moving);
        if (!pinches) return Completed();

        const auto speed = static_cast<float>(m_zoomSpeed.Get(args));
        const double minimum = m_minZoom.Get(args);
        const double maximum = m_maxZoom.Get(args);
        const size_t first = touchscreen->TouchCount() == 3 ? 1 : 0;
        const Engine::TouchSlot* a = touchscreen->ActiveTouch(first);
        const Engine::TouchSlot* b = touchscreen->ActiveTouch(first + 1);
        if (!a || !b) return Completed();
        const float previous = Engine::Math::Distance(a->Position - a->Delta, b->Position - b->Delta);
        const float current = Engine::Math::Distance(a->Position, b->Position);
        // Fingers going from 180 to 200 pixels apart at speed 1 give -20, which lowers a level of
        // 0.5 to 0.4. The size of the gap does not affect the step, and speed 0 always ends in the
        // dead zone.
        const float gap = (previous - current) * speed;

        float level = zoom->Level();
        if (static_cast<double>(gap) >= 0.01)
            level = zoom->Level() + speed * 0.1f;
        else if (static_cast<double>(gap) <= -0.01)
            level = zoom->Level() - speed * 0.1f;
        else
            return Completed();
        double clamped = level;
        // The maximum is applied last, so it wins if the bounds cross. A level of 1 stepped to 1.1
        // returns to 1.
        if (clamped < minimum) clamped = minimum;
        if (clamped > maximum) clamped = maximum;
        zoom->SetLevel(static_cast<float>(clamped));
        return Completed();
    }

    std::string UlvanoZoomInstruction::Title() const { return "Change " + Shot().String() + "[Zoom] Distance"; }

    void UlvanoZoomInstruction::Serialize(Engine::Archive& ar)
    {
        TInstructionShotZoom::Serialize(ar);
        ar("m_ShotSmoothTime", m_ShotSmoothTime);
        ar("m_zoomSpeed", m_zoomSpeed);
    }
}
