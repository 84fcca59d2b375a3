#pragma once

#include "Framework/VisualScripting/Event.h"

#include <string>

namespace Engine
{
    class Archive;
    struct Collision;
    class GameObject;
}

// Runs the trigger when something tagged m_TargetTag collides with the trigger's object, with that
// something as the target. Stored field: m_TargetTag (default "Untagged").
class EventBulletHit : public Veltrane::Runtime::VisualScripting::Event
{
public:
    EventBulletHit() = default;
    explicit EventBulletHit(std::string targetTag) : m_TargetTag(std::move(targetTag)) {}

    void OnAwake(Veltrane::Runtime::VisualScripting::Trigger& trigger) override;
    void OnCollisionEnter3D(Veltrane::Runtime::VisualScripting::Trigger& trigger,
                            const Engine::Collision& collision) override;

    // Adds a box collider to an object without a 3D collider, so that bullets can touch it.
    static void EnsureColliderExists(Engine::GameObject* gameObject);

    const std::string& TargetTag() const { return m_TargetTag; }
    void Serialize(Engine::Archive& ar) override;

private:
    std::string m_TargetTag = "Untagged";
};
