#pragma once

#include "Framework/VisualScripting/Event.h"

#include <cstdint>

namespace Engine
{
    class Archive;
    class Collider;
    class Collider2D;
    class GameObject;
}

// Runs the trigger when an object on one of the layers of m_LayerMask enters one of the trigger's
// colliders, 3D or 2D, with that object as the target. Stored field: m_LayerMask (default -5: every
// layer but 2).
class EventTriggerEnterLayer : public Veltrane::Runtime::VisualScripting::Event
{
public:
    static constexpr int32_t DEFAULT_LAYER_MASK = ~(1 << 2);

    EventTriggerEnterLayer() = default;
    explicit EventTriggerEnterLayer(int32_t layerMask) : m_LayerMask(layerMask) {}

    void OnAwake(Veltrane::Runtime::VisualScripting::Trigger& trigger) override;
    void OnTriggerEnter3D(Veltrane::Runtime::VisualScripting::Trigger& trigger, Engine::Collider& collider) override;
    void OnTriggerEnter2D(Veltrane::Runtime::VisualScripting::Trigger& trigger, Engine::Collider2D& collider) override;

    // Whether the object's layer is one of the mask's; false for no object. Every layer counts,
    // layer 31 (the sign bit of the mask) included.
    bool CheckLayerMask(const Engine::GameObject* gameObject) const;

    int32_t LayerMask() const { return m_LayerMask; }
    void Serialize(Engine::Archive& ar) override;

private:
    void OnEnter(Veltrane::Runtime::VisualScripting::Trigger& trigger, Engine::GameObject& other);

    int32_t m_LayerMask = DEFAULT_LAYER_MASK;
};
