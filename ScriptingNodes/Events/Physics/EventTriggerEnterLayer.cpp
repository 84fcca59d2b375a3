/*
 * Filters trigger entries by layer before they run the trigger. The 3D and 2D callbacks each call
 * the base event, then hand the entering object to one shared path, so both kinds of collider obey
 * the same active check, mask test and record of the last object.
 */
#include "ScriptingNodes/Events/Physics/EventTriggerEnterLayer.h"

#include "Framework/VisualScripting/Trigger.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Serialization/Archive.h"

using Veltrane::Runtime::VisualScripting::Trigger;

void EventTriggerEnterLayer::OnAwake(Trigger& trigger)
{
    Event::OnAwake(trigger);
    trigger.RequireRigidbody();
}

void EventTriggerEnterLayer::OnTriggerEnter3D(Trigger& trigger, Engine::Collider& collider)
{
    Event::OnTriggerEnter3D(trigger, collider);
    OnEnter(trigger, collider.GetGameObject());
}

void EventTriggerEnterLayer::OnTriggerEnter2D(Trigger& trigger, Engine::Collider2D& collider)
{
    Event::OnTriggerEnter2D(trigger, collider);
    OnEnter(trigger, collider.GetGameObject());
}

void EventTriggerEnterLayer::OnEnter(Trigger& trigger, Engine::GameObject& other)
{
    if (!IsActive() || !CheckLayerMask(&other)) return;
    SetLastTriggerEnterObject(&other);
    trigger.Run(&other);
}

bool EventTriggerEnterLayer::CheckLayerMask(const Engine::GameObject* gameObject) const
{
    if (!gameObject) return false;
    // Unsigned, so that layer 31's bit (the sign bit) counts like any other.
    const uint32_t bit = 1u << (static_cast<uint32_t>(gameObject->Layer()) % 32u);
    // With the default mask -5, layer 2 gives bit 4, which the mask lacks, so the answer is false;
    // layer 3 gives bit 8, which it has, so the answer is true.
    return (static_cast<uint32_t>(m_LayerMask) & bit) != 0;
}

void EventTriggerEnterLayer::Serialize(Engine::Archive& ar) { ar("m_LayerMask", m_LayerMask); }
