#pragma once

#include "Engine/Core/PropertyName.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

namespace Veltrane::Runtime::VisualScripting
{
    // A named message for the triggers of one object ("on-melee-hit"), with the object it is about
    // (the attacker, say). Each trigger's event decides whether the command turns into a run.
    struct TriggerCommand
    {
        Engine::PropertyName Name{};
        Engine::Ref<Engine::GameObject> Target{};

        TriggerCommand() = default;
        TriggerCommand(Engine::PropertyName name, Engine::GameObject* target) : Name(name), Target(target) {}
    };
}
