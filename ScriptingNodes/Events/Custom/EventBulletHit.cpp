/*
 * Turns physical contacts into trigger runs, filtered by tag. Waking gives the trigger's object a
 * collider if it has none; each later contact must pass the active check and then the tag check
 * before the trigger runs.
 */
#include "ScriptingNodes/Events/Custom/EventBulletHit.h"

#include "Framework/VisualScripting/Trigger.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Listeners.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Archive.h"

using Veltrane::Runtime::VisualScripting::Trigger;

void EventBulletHit::OnAwake(Trigger& trigger)
{
    Event::OnAwake(trigger);
    EnsureColliderExists(&trigger.GetGameObject());
}

void EventBulletHit::OnCollisionEnter3D(Trigger& trigger, const Engine::Collision& collision)
{
    Event::OnCollisionEnter3D(trigger, collision);
    if (!IsActive()) return;
    Engine::GameObject* other = collision.GameObject;
    if (!other || !other->CompareTag(m_TargetTag)) return;
    // Recorded before the run, so that whatever the run starts already finds this hit and not the
    // previous one.
    SetLastCollidedObject(other);
    trigger.Run(other);
}

void EventBulletHit::EnsureColliderExists(Engine::GameObject* gameObject)
{
    if (gameObject && !gameObject->GetComponent<Engine::Collider>()) gameObject->AddComponent<Engine::BoxCollider>();
}

void EventBulletHit::Serialize(Engine::Archive& ar) { ar("m_TargetTag", m_TargetTag); }
