#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/AspectRatioFitter.h"
#include "Engine/UI/Image.h"

#include <memory>

namespace Engine
{
    class Archive;
    class CameraFeed;
}

namespace Veltrane::Runtime::AppShell
{
    // Shows the phone's front camera in an image control, START_DELAY seconds of scaled game time
    // after start (after the camera permission on Android). Scene events stop and play the feed.
    //
    // Stored fields: feedImage (image control), feedAspect (aspect fitter); both must be set.
    class CameraDisplay final : public Engine::Component
    {
    public:
        static constexpr float START_DELAY = 1.0f;

        Engine::Ref<Engine::Image> feedImage;
        Engine::Ref<Engine::AspectRatioFitter> feedAspect;

        void StopCamera();
        void PlayCamera();

        // None until the start routine has opened one.
        const std::shared_ptr<Engine::CameraFeed>& CameraFeed() const { return cameraFeed; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Start() override;
        void OnDestroy() override;

    private:
        static Engine::Task StartCamera(Engine::Ref<CameraDisplay> self);
        void OpenFrontCamera();

        std::shared_ptr<Engine::CameraFeed> cameraFeed;
    };
}
