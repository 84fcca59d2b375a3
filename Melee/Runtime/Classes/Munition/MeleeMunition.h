#pragma once

#include "Framework/Combat/Weapon.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Melee
{
    // What the combat component keeps for an equipped melee weapon: nothing, as melee has no ammunition.
    class MeleeMunition : public Characters::TMunition
    {
    public:
        std::unique_ptr<Characters::TMunition> Clone() const override { return std::make_unique<MeleeMunition>(); }
        std::string ToString() const override { return {}; }
    };
}
