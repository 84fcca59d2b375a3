/*
 * Supplies yes-or-no settings for nodes. The value is carried by the type of the kind, GetBoolTrue
 * or GetBoolFalse, so neither has a field to store, and changing the constant means replacing the
 * kind.
 */
#pragma once

#include "Framework/Properties/PropertyGet.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Common
{
    class PropertyTypeGetBool : public TPropertyTypeGet<bool>
    {
    };

    class PropertyGetBool : public PropertyGet<PropertyTypeGetBool>
    {
    public:
        // The constant true.
        PropertyGetBool();
        // GetBoolTrue or GetBoolFalse.
        explicit PropertyGetBool(bool value);
        // A unique_ptr does not turn into a bool implicitly, so passing one selects this
        // constructor. A raw pointer would select the bool one and yield a constant.
        explicit PropertyGetBool(std::unique_ptr<PropertyTypeGetBool> kind) : PropertyGet(std::move(kind)) {}
    };

    // Label "True".
    class GetBoolTrue : public PropertyTypeGetBool
    {
    public:
        bool Get(const Args&) const override { return true; }
        std::string String() const override { return "True"; }

        static PropertyGetBool Create() { return PropertyGetBool(true); }
    };

    // Label "False".
    class GetBoolFalse : public PropertyTypeGetBool
    {
    public:
        bool Get(const Args&) const override { return false; }
        std::string String() const override { return "False"; }

        static PropertyGetBool Create() { return PropertyGetBool(false); }
    };
}
