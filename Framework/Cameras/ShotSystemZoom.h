#pragma once

#include "Framework/Cameras/ShotSystem.h"

namespace Veltrane::Runtime::Cameras
{
    // How far a shot's camera sits between its nearest and farthest distance, as a fraction from 0 to 1,
    // and how fast the shot follows a change of it.
    //
    // Stored fields: m_Level (0.5), m_SmoothTime (seconds, 0.1).
    class ShotSystemZoom final : public TShotSystem
    {
    public:
        static constexpr uint32_t ID = MakeId("ShotSystemZoom");

        uint32_t Id() const override { return ID; }

        float Level() const { return m_Level; }
        void SetLevel(float level) { m_Level = level; }
        float SmoothTime() const { return m_SmoothTime; }
        void SetSmoothTime(float seconds) { m_SmoothTime = seconds; }

        void Serialize(Engine::Archive& ar) override;

    private:
        float m_Level = 0.5f;
        float m_SmoothTime = 0.1f;
    };
}
