#pragma once

#include "Engine/Core/Math.h"

namespace Engine
{
    class GameObject;
    class Transform;
}

namespace Veltrane::Runtime::Cameras
{
    // The shortcut to the main camera: the first active object tagged "MainCamera" in the current
    // scene. Without one (or without a scene) Get answers null, Position the origin, Forward the
    // world forward axis and InverseTransformDirection the direction unchanged.
    class MainCamera
    {
    public:
        static constexpr const char* TAG = "MainCamera";

        static Engine::GameObject* Get();
        static Engine::Transform* GetTransform();

        static Engine::Vector3 Position();
        // The camera's forward axis in world space.
        static Engine::Vector3 Forward();
        // A world direction in the camera's local space.
        static Engine::Vector3 InverseTransformDirection(const Engine::Vector3& direction);
    };
}
