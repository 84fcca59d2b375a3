/*
 * Polls the device orientation, compares it with the last one seen, and turns a change to either
 * landscape side into a scene event.
 */
#include "AppShell/OrientationListener.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::AppShell
{
    void OrientationListener::Serialize(Engine::Archive& ar)
    {
        ar("onLandscapeLeft", onLandscapeLeft);
        ar("onLandscapeRight", onLandscapeRight);
    }

    // The orientation at start is the baseline, so a device already in landscape raises nothing
    // until it turns.
    void OrientationListener::Start() { lastOrientation = GetScene().Service<Engine::DeviceInfo>().Orientation(); }

    void OrientationListener::Update()
    {
        const Engine::DeviceOrientation current = GetScene().Service<Engine::DeviceInfo>().Orientation();
        if (current == lastOrientation) return;
        // Stored before the event, so handlers see the new value. Portrait is stored too: left,
        // portrait, left raises onLandscapeLeft again on the return.
        lastOrientation = current;
        HandleOrientationChange(current);
    }

    void OrientationListener::HandleOrientationChange(Engine::DeviceOrientation orientation)
    {
        switch (orientation)
        {
            case Engine::DeviceOrientation::LandscapeRight: onLandscapeRight.Invoke(); break;
            case Engine::DeviceOrientation::LandscapeLeft: onLandscapeLeft.Invoke(); break;
            default: break;
        }
    }
}
