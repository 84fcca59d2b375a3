#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

#include <cstdint>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Cameras
{
    class ShotCamera;

    // The camera itself (on the object tagged "MainCamera"): it shows one shot and, after every shot
    // camera has updated its shot in the late update, moves to the shot's pose (execution order 1).
    //
    // Stored field: m_Shot (the shot camera shown from the start, or none).
    class CameraBase final : public Engine::Component
    {
    public:
        static constexpr int32_t EXECUTION_ORDER = 1;

        int32_t ExecutionOrder() const override { return EXECUTION_ORDER; }

        ShotCamera* Shot() const { return m_Current.Get(); }
        // Disables the shown shot (before disable), enables the new one (before enable, with this
        // camera) and shows it from now on; null shows nothing. The same shot again does nothing.
        void ChangeShot(ShotCamera* shot);

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Start() override;
        void LateUpdate() override;
        void OnDestroy() override;

    private:
        Engine::Ref<ShotCamera> m_Shot;
        Engine::Ref<ShotCamera> m_Current;
    };
}
