/*
 * Opens the front camera a fixed delay after start and feeds it to an image control. Start
 * launches the StartCamera routine, which settles the permission, waits, and hands over to
 * OpenFrontCamera only if the display is still alive and the permission is there. The opened feed
 * is the state the other methods share: StopCamera and PlayCamera switch it, and OnDestroy stops
 * it. Until it is opened, those three do nothing.
 */
#include "AppShell/CameraDisplay.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/CameraFeed.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/Permissions.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Tasks/Scheduler.h"

namespace Veltrane::Runtime::AppShell
{
    namespace
    {
        // True only on Android without the grant. The platform is tested first, so elsewhere the
        // permission service is never asked and the camera opens after the delay alone.
        bool NeedsPermission(Engine::Scene& scene)
        {
            return scene.Service<Engine::DeviceInfo>().Platform() == Engine::RuntimePlatform::Android &&
                   !scene.Service<Engine::Permissions>().HasUserAuthorizedPermission(Engine::Permissions::CAMERA);
        }
    }

    void CameraDisplay::Serialize(Engine::Archive& ar)
    {
        ar("feedImage", feedImage);
        ar("feedAspect", feedAspect);
    }

    void CameraDisplay::Start() { StartRoutine(StartCamera(Engine::Ref<CameraDisplay>(this))); }

    void CameraDisplay::OnDestroy()
    {
        // The device keeps a playing camera busy; it is let go with its display.
        if (cameraFeed && cameraFeed->IsPlaying()) cameraFeed->Stop();
    }

    Engine::Task CameraDisplay::StartCamera(Engine::Ref<CameraDisplay> self)
    {
        // Taken before the first wait, while the component is known to exist; after a wait the
        // display itself may be gone.
        Engine::Scene* scene = &self->GetScene();
        // Checked once here to decide whether to ask, and again after the delay to decide whether
        // to open. The request's own outcome is not read.
        if (NeedsPermission(*scene))
        {
            Engine::Task request = scene->Service<Engine::Permissions>().RequestUserPermission(Engine::Permissions::CAMERA);
            co_await request;
        }
        co_await Engine::WaitSeconds(START_DELAY, Engine::TimeMode::GameTime);
        CameraDisplay* display = self.Get();
        if (!display || !display->IsAlive()) co_return;
        // Refused (or not yet answered): the camera stays closed.
        if (NeedsPermission(*scene))
        {
            Engine::Log::Warning("Camera permission was not granted; the camera feed stays off.");
            co_return;
        }
        display->OpenFrontCamera();
    }

    void CameraDisplay::OpenFrontCamera()
    {
        Engine::Cameras& cameras = GetScene().Service<Engine::Cameras>();
        const Engine::CameraDevice* front = nullptr;
        for (const Engine::CameraDevice& device : cameras.Devices())
            if (device.m_IsFrontFacing)
            {
                front = &device;
                break;
            }
        if (!front)
        {
            Engine::Log::Warning("No front camera detected!");
            return;
        }
        // Kept in the member before playing, so that OnDestroy can find and stop it.
        cameraFeed = cameras.OpenFeed(front->m_Name);
        cameraFeed->Play();
        if (Engine::Image* image = feedImage.Get())
            image->SetTexture(cameraFeed);
        else
            Engine::Log::Error("CameraDisplay on '" + GetGameObject().Path() + "': feedImage is not assigned.");
        // A missing image does not end the method: the feed plays on and the ratio is still set.
        // The width is made a float before dividing, so 1280 by 720 gives about 1.78 where whole
        // numbers would give 1.
        Engine::AspectRatioFitter* aspect = feedAspect.Get();
        if (!aspect)
        {
            Engine::Log::Error("CameraDisplay on '" + GetGameObject().Path() + "': feedAspect is not assigned.");
            return;
        }
        // Read once, right after playing starts; a feed without a height has no ratio to give.
        if (cameraFeed->Height() != 0)
            aspect->SetAspectRatio(static_cast<float>(cameraFeed->Width()) / static_cast<float>(cameraFeed->Height()));
    }

    // The feed is stopped but kept, so PlayCamera can start the same one again without looking for
    // a device.
    void CameraDisplay::StopCamera()
    {
        if (cameraFeed && cameraFeed->IsPlaying()) cameraFeed->Stop();
    }

    void CameraDisplay::PlayCamera()
    {
        if (cameraFeed && !cameraFeed->IsPlaying()) cameraFeed->Play();
    }
}
