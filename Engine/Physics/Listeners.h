#pragma once

#include <glm/glm.hpp>

namespace Engine
{
    class Collider;
    class Collider2D;
    class GameObject;

    // What a component hears when its object's collider begins touching another solid collider.
    // The pointers are valid during the callback only.
    struct Collision
    {
        Engine::Collider* Collider = nullptr;
        Engine::GameObject* GameObject = nullptr;
        // A point between the two colliders' nearest surfaces.
        glm::vec3 Point{0.0f};
    };

    struct Collision2D
    {
        Engine::Collider2D* Collider = nullptr;
        Engine::GameObject* GameObject = nullptr;
        glm::vec2 Point{0.0f};
    };

    // Components implement these to hear the physics step's enter callbacks for their object's
    // colliders. `other` is the collider on the other object.
    class ITriggerListener
    {
    public:
        virtual ~ITriggerListener() = default;
        virtual void OnTriggerEnter(Collider& other) = 0;
    };

    class ICollisionListener
    {
    public:
        virtual ~ICollisionListener() = default;
        virtual void OnCollisionEnter(const Collision& collision) = 0;
    };

    class ITriggerListener2D
    {
    public:
        virtual ~ITriggerListener2D() = default;
        virtual void OnTriggerEnter2D(Collider2D& other) = 0;
    };

    class ICollisionListener2D
    {
    public:
        virtual ~ICollisionListener2D() = default;
        virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
    };
}
