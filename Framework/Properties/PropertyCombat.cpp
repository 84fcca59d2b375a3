/*
 * Starts the shield getter, the weapon getter and the shield setter on their kinds for none, so a
 * default-built holder meets the rule that a kind is never null.
 */
#include "Framework/Properties/PropertyGetShield.h"
#include "Framework/Properties/PropertyGetWeapon.h"
#include "Framework/Properties/PropertySetShield.h"

namespace Veltrane::Runtime::Common
{
    PropertyGetShield::PropertyGetShield() : PropertyGet(std::make_unique<GetShieldNone>()) {}
    PropertyGetWeapon::PropertyGetWeapon() : PropertyGet(std::make_unique<GetWeaponNone>()) {}
    PropertySetShield::PropertySetShield() : PropertySet(std::make_unique<SetShieldNone>()) {}
}
