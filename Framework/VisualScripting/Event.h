#pragma once

#include "Engine/Physics/Listeners.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::VisualScripting
{
    class Trigger;
    struct TriggerCommand;

    // The source of a trigger: decides when the trigger runs its instructions. The trigger calls
    // the hooks below with itself; every hook of the base keeps the trigger, so overrides call the
    // base first. Events subscribe to whatever they listen to in OnEnable and unsubscribe in
    // OnDisable (a trigger being destroyed is disabled first).
    class Event
    {
    public:
        Event() = default;
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;
        virtual ~Event() = default;

        virtual void Serialize(Engine::Archive&) {}

        // The node's title; by default the class's catalogue title.
        virtual std::string Title() const;

        // Asked when the trigger awakes: for an event that needs its object to be touched, the
        // trigger adds a solid box collider when the object has no 3D collider.
        virtual bool RequiresCollider() const { return false; }

        virtual void OnAwake(Trigger& trigger);
        virtual void OnEnable(Trigger& trigger);
        virtual void OnStart(Trigger& trigger);
        virtual void OnDisable(Trigger& trigger);
        virtual void OnDestroy(Trigger& trigger);

        // A trigger command sent to the trigger's object; ignored unless an event overrides it.
        virtual void OnReceiveCommand(Trigger& trigger, const TriggerCommand& command);

        // Physics callbacks of the trigger's object while the trigger is enabled: contacts that
        // began, and colliders that entered one of its trigger colliders. The references are valid
        // during the call only.
        virtual void OnCollisionEnter3D(Trigger& trigger, const Engine::Collision& collision);
        virtual void OnCollisionEnter2D(Trigger& trigger, const Engine::Collision2D& collision);
        virtual void OnTriggerEnter3D(Trigger& trigger, Engine::Collider& collider);
        virtual void OnTriggerEnter2D(Trigger& trigger, Engine::Collider2D& collider);

        // The trigger last handed to a hook; null before the first hook and once it is destroyed.
        Trigger* GetTrigger() const { return m_Trigger.Get(); }
        // The trigger's object, or null.
        Engine::GameObject* Self() const;
        // Whether the trigger is active and enabled; events ignore contacts while it is not.
        bool IsActive() const;

        // Shared slots that contact events fill for the instructions they run: the object last
        // collided with and the object that last entered a trigger collider. Null when none was set
        // or once that object is destroyed.
        static Engine::GameObject* LastCollidedObject();
        static void SetLastCollidedObject(Engine::GameObject* object);
        static Engine::GameObject* LastTriggerEnterObject();
        static void SetLastTriggerEnterObject(Engine::GameObject* object);

    protected:
        void Remember(Trigger& trigger);

    private:
        Engine::Ref<Trigger> m_Trigger;
    };
}
