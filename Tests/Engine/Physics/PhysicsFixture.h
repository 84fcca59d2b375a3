/*
 * Builds the small scenes that physics tests query and records the contact callbacks that arrive.
 * A test places an object with its transform, attaches a collider through the returned reference,
 * and then queries or steps the world. The recorder turns enter callbacks from four listener
 * interfaces into lines of one journal owned by the test, so that callbacks heard by several
 * objects can be compared as a single ordered list.
 */
#pragma once

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Listeners.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Scene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace Engine::Testing
{
    inline constexpr float FRAME = 1.0f / 64.0f;
    // A step well past float rounding at the sizes used, and exact in binary.
    inline constexpr float BEYOND = 1.0f / 256.0f;

    // 120 degrees about (1, 1, 1): turns X to Y, Y to Z and Z to X with exactly representable
    // components, so rotated shapes keep exact boundaries.
    inline glm::quat CycleAxes() { return glm::quat(0.5f, 0.5f, 0.5f, 0.5f); }

    // The default rotation is the identity, because glm's quaternion constructor takes w first.
    inline GameObject& Place(Scene& scene, const std::string& name, const glm::vec3& position,
                             const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                             const glm::vec3& scale = glm::vec3(1.0f))
    {
        GameObject& object = scene.CreateGameObject(name);
        object.GetTransform().SetLocalPosition(position);
        object.GetTransform().SetLocalRotation(rotation);
        object.GetTransform().SetLocalScale(scale);
        return object;
    }

    inline SphereCollider& AddSphere(GameObject& object, float radius)
    {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }

    // The direction must be one of the CapsuleCollider::DIRECTION_ constants, as SetDirection
    // throws ArgumentOutOfRange for a value such as -1.
    inline CapsuleCollider& AddCapsule(GameObject& object, float radius, float height, int32_t direction)
    {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        capsule.SetDirection(direction);
        return capsule;
    }

    inline BoxCollider& AddBox(GameObject& object, const glm::vec3& size)
    {
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // Writes every enter callback it hears into a shared journal as "<object> <hook> <other object>".
    class ContactRecorder : public Component,
                            public ITriggerListener,
                            public ICollisionListener,
                            public ITriggerListener2D,
                            public ICollisionListener2D
    {
    public:
        // Keeps only a pointer to the journal, so the journal must outlive the recorder.
        explicit ContactRecorder(std::vector<std::string>& journal) : m_Journal(&journal) {}

        void OnTriggerEnter(Collider& other) override { Note("trigger", other.GetGameObject()); }
        void OnCollisionEnter(const Collision& collision) override
        {
            LastCollision = collision;
            Note("collision", *collision.GameObject);
        }
        void OnTriggerEnter2D(Collider2D& other) override { Note("trigger2D", other.GetGameObject()); }
        void OnCollisionEnter2D(const Collision2D& collision) override
        {
            LastCollision2D = collision;
            Note("collision2D", *collision.GameObject);
        }

        // Holds the latest enter callback only. A second collision overwrites it, while the
        // journal keeps a line for both.
        Collision LastCollision;
        Collision2D LastCollision2D;

    private:
        void Note(const std::string& hook, const GameObject& other)
        {
            // For an object "A" that runs into "B", the line reads "A collision B". The listener's
            // own object comes first, so a contact heard on both sides gives two different lines.
            m_Journal->push_back(GetGameObject().Name() + " " + hook + " " + other.Name());
        }

        std::vector<std::string>* m_Journal;
    };
}
