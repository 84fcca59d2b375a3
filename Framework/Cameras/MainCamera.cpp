/*
 * Answers questions about the main camera by searching the current scene for its tag on each call.
 * Nothing is cached, so a change of scene or camera needs no reset, though repeated calls repeat
 * the search.
 */
#include "Framework/Cameras/MainCamera.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"

namespace Veltrane::Runtime::Cameras
{
    Engine::GameObject* MainCamera::Get()
    {
        Engine::Scene* scene = Engine::Scene::Current();
        return scene ? scene->FindWithTag(TAG) : nullptr;
    }

    Engine::Transform* MainCamera::GetTransform()
    {
        Engine::GameObject* camera = Get();
        return camera ? &camera->GetTransform() : nullptr;
    }

    Engine::Vector3 MainCamera::Position()
    {
        const Engine::Transform* transform = GetTransform();
        return transform ? transform->Position() : Engine::Math::Zero();
    }

    Engine::Vector3 MainCamera::Forward()
    {
        const Engine::Transform* transform = GetTransform();
        return transform ? transform->Forward() : Engine::Math::Forward();
    }

    Engine::Vector3 MainCamera::InverseTransformDirection(const Engine::Vector3& direction)
    {
        const Engine::Transform* transform = GetTransform();
        // Returning the direction unchanged matches a camera without rotation, where world and
        // local directions agree.
        return transform ? transform->InverseTransformDirection(direction) : direction;
    }
}
