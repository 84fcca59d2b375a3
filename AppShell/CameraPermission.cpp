/*
 * Runs one routine from start that requests the camera permission on Android if it is missing,
 * then stays alive until the permission is granted or the component is gone. On other platforms it
 * ends at once.
 */
#include "AppShell/CameraPermission.h"

#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/Permissions.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Scheduler.h"

namespace Veltrane::Runtime::AppShell
{
    void CameraPermission::Start() { StartRoutine(RequestCameraPermission(Engine::Ref<CameraPermission>(this))); }

    Engine::Task CameraPermission::RequestCameraPermission(Engine::Ref<CameraPermission> self)
    {
        Engine::Scene* scene = &self->GetScene();
        if (scene->Service<Engine::DeviceInfo>().Platform() != Engine::RuntimePlatform::Android) co_return;
        Engine::Permissions* permissions = &scene->Service<Engine::Permissions>();
        if (!permissions->HasUserAuthorizedPermission(Engine::Permissions::CAMERA))
        {
            Engine::Task request = permissions->RequestUserPermission(Engine::Permissions::CAMERA);
            co_await request;
        }
        // The request is made once and not repeated after a refusal; the loop only looks again
        // each frame, so a later grant also ends it. A permission already held skips both steps.
        while (!permissions->HasUserAuthorizedPermission(Engine::Permissions::CAMERA))
        {
            co_await Engine::Yield();
            // The routine ends with the object; the component alone may have been destroyed.
            CameraPermission* owner = self.Get();
            if (!owner || !owner->IsAlive()) co_return;
        }
    }
}
