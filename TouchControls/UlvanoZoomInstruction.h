#pragma once

#include "Framework/Cameras/TInstructionShotZoom.h"
#include "Framework/Properties/PropertyGetDecimal.h"

#include <string>

namespace Veltrane::Runtime::VisualScripting::Ulvano
{
    // Steps the zoom level of a shot's zoom system by 0.1 x the speed for one frame of a pinch: two
    // fingers while the player stands (touches 0 and 1), three while it moves (touches 1 and 2).
    // Fingers moving together raise the level, apart lower it; the level stays in [0.1, 1]. Every run
    // with a zoom system writes m_ShotSmoothTime into its smoothing time first. Completes at once.
    //
    // Stored fields beyond the shot: m_ShotSmoothTime (constant 50), m_zoomSpeed (constant 1). The
    // bounds m_minZoom (0.1) and m_maxZoom (1) are not stored.
    class UlvanoZoomInstruction final : public Cameras::TInstructionShotZoom
    {
    public:
        UlvanoZoomInstruction();

        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;

        void SetZoomSpeed(Common::PropertyGetDecimal speed) { m_zoomSpeed = std::move(speed); }

    private:
        Common::PropertyGetDecimal m_ShotSmoothTime;
        Common::PropertyGetDecimal m_zoomSpeed;
        Common::PropertyGetDecimal m_minZoom;
        Common::PropertyGetDecimal m_maxZoom;
    };
}
