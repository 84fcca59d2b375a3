#pragma once

#include "Framework/Combat/Shield.h"
#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGet.h"
#include "Framework/Properties/PropertySetters.h"
#include "Framework/Properties/VariableKinds.h"
#include "Framework/Variables/DynamicValue.h"
#include "Framework/Variables/Fields.h"

#include "Engine/Core/IdString.h"
#include "Engine/Serialization/Asset.h"

#include <memory>

namespace Veltrane::Runtime::Common
{
    // Where a node stores a shield. The framework's kinds store nothing or write a variable of type
    // "shield"; a kind that cannot read back answers none.
    class PropertyTypeSetShield : public TPropertyTypeSet<std::shared_ptr<Characters::IShield>>
    {
    };

    class PropertySetShield : public PropertySet<PropertyTypeSetShield>
    {
    public:
        // SetShieldNone.
        PropertySetShield();
        explicit PropertySetShield(std::unique_ptr<PropertyTypeSetShield> kind) : PropertySet(std::move(kind)) {}
    };

    // Stores nothing. Label "(none)".
    class SetShieldNone : public TSetNone<PropertyTypeSetShield>
    {
    public:
        static PropertySetShield Create() { return PropertySetShield(); }
    };

    // Shields kept in variables of type "shield": only a shield that is an asset can be kept, and
    // the variable's own value type decides which shields it accepts.
    struct VariableShieldAsset
    {
        static Engine::IdString TypeId() { return Engine::IdString("shield"); }
        static std::shared_ptr<Characters::IShield> Read(const Variables::DynamicValue& value)
        {
            return std::dynamic_pointer_cast<Characters::IShield>(value.GetAsset<Engine::Asset>());
        }
        static Variables::DynamicValue Write(const std::shared_ptr<Characters::IShield>& value)
        {
            return std::dynamic_pointer_cast<Engine::Asset>(value);
        }
    };

    using SetShieldLocalName = TSetVariable<PropertyTypeSetShield, Variables::FieldSetLocalName, VariableShieldAsset>;
    using SetShieldLocalList = TSetVariable<PropertyTypeSetShield, Variables::FieldSetLocalList, VariableShieldAsset>;
    using SetShieldGlobalName = TSetVariable<PropertyTypeSetShield, Variables::FieldSetGlobalName, VariableShieldAsset>;
    using SetShieldGlobalList = TSetVariable<PropertyTypeSetShield, Variables::FieldSetGlobalList, VariableShieldAsset>;
}
