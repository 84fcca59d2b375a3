#pragma once

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

namespace Veltrane::Runtime::Common
{
    // The invocation context handed to every instruction, condition, property and graph iteration:
    // the object that runs the node (self) and the object it acts on (target). Either may be none.
    class Args
    {
    public:
        Args() = default;
        // Self and target are the same object.
        explicit Args(Engine::GameObject* self) : m_Self(self), m_Target(self) {}
        Args(Engine::GameObject* self, Engine::GameObject* target) : m_Self(self), m_Target(target) {}
        explicit Args(const Engine::Ref<Engine::GameObject>& self) : m_Self(self), m_Target(self) {}
        Args(const Engine::Ref<Engine::GameObject>& self, const Engine::Ref<Engine::GameObject>& target)
            : m_Self(self), m_Target(target)
        {
        }

        // Null once the object is destroyed.
        Engine::GameObject* Self() const { return m_Self.Get(); }
        Engine::GameObject* Target() const { return m_Target.Get(); }
        const Engine::Ref<Engine::GameObject>& SelfRef() const { return m_Self; }
        const Engine::Ref<Engine::GameObject>& TargetRef() const { return m_Target; }

        void ChangeSelf(Engine::GameObject* self) { m_Self = Engine::Ref<Engine::GameObject>(self); }
        void ChangeTarget(Engine::GameObject* target) { m_Target = Engine::Ref<Engine::GameObject>(target); }

        // The first T on self or on target, or null.
        template <class T>
        T* ComponentFromSelf() const
        {
            Engine::GameObject* self = Self();
            return self ? self->GetComponent<T>() : nullptr;
        }
        template <class T>
        T* ComponentFromTarget() const
        {
            Engine::GameObject* target = Target();
            return target ? target->GetComponent<T>() : nullptr;
        }

        static const Args& Empty()
        {
            static const Args empty;
            return empty;
        }

    private:
        Engine::Ref<Engine::GameObject> m_Self;
        Engine::Ref<Engine::GameObject> m_Target;
    };
}
