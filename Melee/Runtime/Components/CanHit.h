#pragma once

#include "Engine/Scene/Component.h"

namespace Veltrane::Runtime::Characters
{
    class Character;
}

namespace Veltrane::Runtime::Melee
{
    // Lets an object without a living character take melee hits (a crate, a target dummy). Component
    // menu "Veltrane/Melee/Can Hit". No stored fields.
    class CanHit : public Engine::Component
    {
    public:
        // True exactly while the component is active and enabled; the attacker is not consulted, but
        // a derived gate may ask it.
        virtual bool AllowHits(const Characters::Character* attacker) const;
    };
}
