/*
 * Enters each concrete collider and body in the shared type registry under a string name, together
 * with its base types: a collider lists its 3D or 2D collider base besides Component, a body lists
 * Component alone.
 */
#include "Engine/Physics/PhysicsTypes.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Serialization/TypeRegistry.h"

namespace Engine
{
    void RegisterPhysicsTypes()
    {
        TypeRegistry& registry = TypeRegistry::Instance();
        registry.Register<SphereCollider, Component, Collider>("SphereCollider");
        registry.Register<CapsuleCollider, Component, Collider>("CapsuleCollider");
        registry.Register<BoxCollider, Component, Collider>("BoxCollider");
        registry.Register<Rigidbody, Component>("Rigidbody");
        registry.Register<BoxCollider2D, Component, Collider2D>("BoxCollider2D");
        registry.Register<CircleCollider2D, Component, Collider2D>("CircleCollider2D");
        registry.Register<Rigidbody2D, Component>("Rigidbody2D");
    }
}
