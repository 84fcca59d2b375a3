#pragma once

#include "Engine/Core/Errors.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"

#include <string>

namespace Veltrane::Runtime::Common::Detail
{
    // The service component T of the current scene, made on first use on an object of its own
    // called `name`, and made again once that object is destroyed or another scene is current.
    // Without a current scene this is an Engine::InvalidOperation.
    template <class T>
    T& SceneService(const char* name)
    {
        static Engine::Ref<T> s_Instance;
        Engine::Scene* scene = Engine::Scene::Current();
        if (!scene) throw Engine::InvalidOperation(std::string(name) + " needs a scene");
        T* found = s_Instance.Get();
        if (found && found->IsAlive() && found->GetGameObject().IsAlive() && &found->GetScene() == scene) return *found;
        Engine::GameObject& object = scene->CreateGameObject(name);
        T& made = object.template AddComponent<T>();
        s_Instance = Engine::Ref<T>(&made);
        return made;
    }
}
