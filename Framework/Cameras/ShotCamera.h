#pragma once

#include "Framework/Cameras/ShotType.h"

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Time/Time.h"

#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Cameras
{
    class CameraBase;

    // A camera shot placed in the scene: its transform is the shot's pose, its shot type decides how
    // that pose moves. It updates its shot in its late update, every frame, shown or not.
    //
    // Stored fields: m_TimeMode (GameTime), m_ShotType (a polymorphic shot type, or none).
    class ShotCamera final : public Engine::Component
    {
    public:
        ShotCamera();
        explicit ShotCamera(std::unique_ptr<TShotType> shotType);
        ~ShotCamera() override;

        Engine::TimeMode TimeMode() const { return m_TimeMode; }
        void SetTimeMode(Engine::TimeMode mode) { m_TimeMode = mode; }
        float DeltaTime() const { return Engine::Time::Delta(m_TimeMode); }

        TShotType* ShotType() const { return m_ShotType.get(); }
        // The camera base that shows this shot now; null when none does.
        CameraBase* Camera() const { return m_Camera.Get(); }
        bool IsActive() const { return !m_Camera.IsNull(); }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Awake() override;
        void Start() override;
        void LateUpdate() override;
        void OnDestroy() override;

    private:
        friend class CameraBase;

        Engine::TimeMode m_TimeMode = Engine::TimeMode::GameTime;
        std::unique_ptr<TShotType> m_ShotType;
        Engine::Ref<CameraBase> m_Camera;
    };
}
