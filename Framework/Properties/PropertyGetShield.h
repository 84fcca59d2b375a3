#pragma once

#include "Framework/Combat/Shield.h"
#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    // The shield property of combat scripting: any shield the combat component can use. The melee
    // kinds answer melee shields; a node that needs a melee Shield tests what it gets.
    class PropertyTypeGetShield : public TPropertyTypeGet<std::shared_ptr<Characters::IShield>>
    {
    };

    class PropertyGetShield : public PropertyGet<PropertyTypeGetShield>
    {
    public:
        // No shield (GetShieldNone).
        PropertyGetShield();
        explicit PropertyGetShield(std::unique_ptr<PropertyTypeGetShield> kind) : PropertyGet(std::move(kind)) {}
    };

    // No shield. Label "(none)".
    class GetShieldNone : public PropertyTypeGetShield
    {
    public:
        std::shared_ptr<Characters::IShield> Get(const Args&) const override { return nullptr; }
        std::string String() const override { return NONE_LABEL; }

        static PropertyGetShield Create() { return PropertyGetShield(); }
    };
}
