#pragma once

#include "Engine/Serialization/Archive.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Veltrane::Runtime::Behavior
{
    // A copy of an owned polymorphic setting (a composite, a decorator) made through its stored form,
    // for the editor's copy and paste: an owned object cannot be shared as a reference.
    template <class T>
    std::unique_ptr<T> CloneStored(const std::unique_ptr<T>& source)
    {
        if (!source) return nullptr;
        // Writing runs before-serialize hooks, which is why the archive wants a mutable value.
        std::unique_ptr<T>& writable = const_cast<std::unique_ptr<T>&>(source);
        nlohmann::json stored = Engine::ToJson(writable);
        std::unique_ptr<T> copy;
        Engine::FromJson(stored, copy);
        return copy;
    }
}
