/*
 * One macro generates, for each value type, a base for setter kinds, a property that owns one such
 * kind, and a None kind that discards writes. A default property holds the None kind, so nodes can
 * write without first asking whether a destination was chosen. The macro is undefined at the end
 * and does not leak into files that include this one.
 */
#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/GameObject.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    // The setter kind that stores nothing: every write is ignored and a read-back answers the type's
    // none (0, false, "", no object or asset, zero vector, (0, 0, 0, 0)). Label "(none)".
    template <class TBase>
    class TSetNone : public TBase
    {
    public:
        // Only the write and the label are overridden; reading back is left to what TBase
        // provides.
        void Set(const typename TBase::Result&, const Args&) const override {}
        std::string String() const override { return NONE_LABEL; }
    };

// For Number this yields PropertyTypeSetNumber, PropertySetNumber and SetNumberNone. The default
// constructor is only declared, so each new use of the macro also needs a definition in
// PropertySetters.cpp, or code that default-constructs the property will not link. A result type
// with a bare comma, such as a std::map with its two arguments, would be split into extra macro
// arguments.
#define VELTRANE_PROPERTY_SETTER(Name, ResultType)                                            \
    class PropertyTypeSet##Name : public TPropertyTypeSet<ResultType>                         \
    {                                                                                         \
    };                                                                                        \
    class PropertySet##Name : public PropertySet<PropertyTypeSet##Name>                       \
    {                                                                                         \
    public:                                                                                   \
        /* The kind that stores nothing. */                                                   \
        PropertySet##Name();                                                                  \
        explicit PropertySet##Name(std::unique_ptr<PropertyTypeSet##Name> kind)               \
            : PropertySet(std::move(kind))                                                    \
        {                                                                                     \
        }                                                                                     \
    };                                                                                        \
    class Set##Name##None : public TSetNone<PropertyTypeSet##Name>                            \
    {                                                                                         \
    public:                                                                                   \
        static PropertySet##Name Create() { return PropertySet##Name(); }                     \
    };

    // Vector3 and Position both store an Engine::Vector3 but get separate bases, so a kind made
    // for one does not fit a property of the other.
    VELTRANE_PROPERTY_SETTER(Number, double)
    VELTRANE_PROPERTY_SETTER(Bool, bool)
    VELTRANE_PROPERTY_SETTER(String, std::string)
    VELTRANE_PROPERTY_SETTER(Color, Engine::Color)
    VELTRANE_PROPERTY_SETTER(GameObject, Engine::GameObject*)
    VELTRANE_PROPERTY_SETTER(Sprite, std::shared_ptr<Sprite>)
    VELTRANE_PROPERTY_SETTER(Texture, std::shared_ptr<Texture>)
    VELTRANE_PROPERTY_SETTER(Vector3, Engine::Vector3)
    VELTRANE_PROPERTY_SETTER(Position, Engine::Vector3)

#undef VELTRANE_PROPERTY_SETTER
}
