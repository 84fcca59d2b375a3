#pragma once

#include "Engine/Events/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

namespace Veltrane::Runtime::Characters
{
    // The objects a character fights. Only the primary target is kept: the one attacks aim at.
    class CombatTargets
    {
    public:
        // Null for none, and once the target is destroyed.
        Engine::GameObject* Primary() const { return m_Primary.Get(); }

        // Raises EventChangeTarget with the new target (or null) when it differs from the current one.
        void SetPrimary(Engine::GameObject* target)
        {
            if (m_Primary.Get() == target) return;
            m_Primary = Engine::Ref<Engine::GameObject>(target);
            EventChangeTarget.Invoke(target);
        }

        Engine::Event<Engine::GameObject*> EventChangeTarget;

    private:
        Engine::Ref<Engine::GameObject> m_Primary;
    };
}
