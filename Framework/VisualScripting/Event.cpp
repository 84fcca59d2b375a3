/*
 * Gives events their link back to the trigger that drives them, and keeps two object slots shared
 * by all events. Each base hook stores the trigger it receives, and Self and IsActive later work
 * from that stored reference. The slots are static, so a new contact overwrites what an earlier
 * one left, whichever event recorded it.
 */
#include "Framework/VisualScripting/Event.h"

#include "Framework/VisualScripting/Trigger.h"

#include "Framework/Common/Catalogue.h"

#include <typeinfo>

namespace Veltrane::Runtime::VisualScripting
{
    namespace
    {
        // A function-local static is built on first use, so the slot is ready even when called
        // during the start-up of other statics.
        Engine::Ref<Engine::GameObject>& LastCollided()
        {
            static Engine::Ref<Engine::GameObject> slot;
            return slot;
        }

        Engine::Ref<Engine::GameObject>& LastTriggerEnter()
        {
            static Engine::Ref<Engine::GameObject> slot;
            return slot;
        }
    }

    std::string Event::Title() const
    {
        return Common::CatalogueTitle(typeid(*this), "Event");
    }

    void Event::Remember(Trigger& trigger)
    {
        // Kept as a Ref, not a raw pointer, so that GetTrigger can answer null once the trigger is
        // destroyed.
        m_Trigger = Engine::Ref<Trigger>(&trigger);
    }

    void Event::OnAwake(Trigger& trigger) { Remember(trigger); }
    void Event::OnEnable(Trigger& trigger) { Remember(trigger); }
    void Event::OnStart(Trigger& trigger) { Remember(trigger); }
    void Event::OnDisable(Trigger& trigger) { Remember(trigger); }
    void Event::OnDestroy(Trigger& trigger) { Remember(trigger); }
    // The command is ignored here; an override that skips the base call also skips refreshing the
    // stored trigger.
    void Event::OnReceiveCommand(Trigger& trigger, const TriggerCommand&) { Remember(trigger); }
    void Event::OnCollisionEnter3D(Trigger& trigger, const Engine::Collision&) { Remember(trigger); }
    void Event::OnCollisionEnter2D(Trigger& trigger, const Engine::Collision2D&) { Remember(trigger); }
    void Event::OnTriggerEnter3D(Trigger& trigger, Engine::Collider&) { Remember(trigger); }
    void Event::OnTriggerEnter2D(Trigger& trigger, Engine::Collider2D&) { Remember(trigger); }

    Engine::GameObject* Event::Self() const
    {
        Trigger* trigger = GetTrigger();
        return trigger ? &trigger->GetGameObject() : nullptr;
    }

    bool Event::IsActive() const
    {
        Trigger* trigger = GetTrigger();
        // Without a stored trigger this is false, so an event counts as inactive before its first
        // hook.
        return trigger && trigger->IsActiveAndEnabled();
    }

    Engine::GameObject* Event::LastCollidedObject() { return LastCollided().Get(); }
    void Event::SetLastCollidedObject(Engine::GameObject* object) { LastCollided() = Engine::Ref<Engine::GameObject>(object); }
    Engine::GameObject* Event::LastTriggerEnterObject() { return LastTriggerEnter().Get(); }
    void Event::SetLastTriggerEnterObject(Engine::GameObject* object)
    {
        LastTriggerEnter() = Engine::Ref<Engine::GameObject>(object);
    }
}
