#pragma once

#include "Framework/Combat/Weapon.h"
#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    // The weapon property of combat scripting: a weapon asset of any kind. The melee kinds answer only
    // MeleeWeapon assets.
    class PropertyTypeGetWeapon : public TPropertyTypeGet<std::shared_ptr<Characters::TWeapon>>
    {
    };

    class PropertyGetWeapon : public PropertyGet<PropertyTypeGetWeapon>
    {
    public:
        // No weapon (GetWeaponNone).
        PropertyGetWeapon();
        explicit PropertyGetWeapon(std::unique_ptr<PropertyTypeGetWeapon> kind) : PropertyGet(std::move(kind)) {}
    };

    // No weapon. Label "(none)".
    class GetWeaponNone : public PropertyTypeGetWeapon
    {
    public:
        std::shared_ptr<Characters::TWeapon> Get(const Args&) const override { return nullptr; }
        std::string String() const override { return NONE_LABEL; }

        static PropertyGetWeapon Create() { return PropertyGetWeapon(); }
    };
}
