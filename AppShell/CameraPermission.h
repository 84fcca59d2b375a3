#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Tasks/Task.h"

namespace Veltrane::Runtime::AppShell
{
    // On Android, asks for the camera permission once at start and then waits, a frame at a time,
    // until it is granted. No stored fields.
    class CameraPermission final : public Engine::Component
    {
    protected:
        void Start() override;

    private:
        static Engine::Task RequestCameraPermission(Engine::Ref<CameraPermission> self);
    };
}
