#pragma once

#include "Engine/Scene/Component.h"

namespace Engine
{
    // Marks an object (and its children's colliders) as a body: contact and trigger callbacks need a
    // body on at least one side of a pair. Nothing is simulated.
    class Rigidbody final : public Component
    {
    };

    // The same for 2D colliders.
    class Rigidbody2D final : public Component
    {
    };
}
