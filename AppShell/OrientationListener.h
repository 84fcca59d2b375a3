#pragma once

#include "Engine/Device/DeviceInfo.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneEvent.h"

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::AppShell
{
    // Follows the device orientation every frame and raises onLandscapeLeft or onLandscapeRight when
    // it turns to one of them; other changes raise nothing.
    //
    // Stored fields: onLandscapeLeft, onLandscapeRight (scene events).
    class OrientationListener final : public Engine::Component
    {
    public:
        Engine::SceneEvent onLandscapeLeft;
        Engine::SceneEvent onLandscapeRight;

        Engine::DeviceOrientation LastOrientation() const { return lastOrientation; }

        void Serialize(Engine::Archive& ar) override;

    protected:
        void Start() override;
        void Update() override;

    private:
        void HandleOrientationChange(Engine::DeviceOrientation orientation);

        Engine::DeviceOrientation lastOrientation = Engine::DeviceOrientation::Unknown;
    };
}
