#pragma once

namespace Veltrane::Runtime::Cameras
{
    // Registers the camera base, shot cameras, the framework's shot types and systems. Call before the
    // first scene loads; again is harmless.
    void RegisterCameras();
}
