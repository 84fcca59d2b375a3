#pragma once

#include "Engine/Serialization/Archive.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Veltrane::Runtime::Behavior
{
    // A copy of an owned setting (a composite, a decorator, a property) made through its stored form,
    // for the editor's copy and paste: an owned object cannot be shared as a reference. The archive
    // writes through a mutable value because writing runs before-serialize hooks; these settings have
    // none, so the source is left exactly as it was. A setting with a hook is copied field by field
    // instead (see Score::Copy).
    template <class T>
    T CloneStored(const T& source)
    {
        static_assert(!requires(T& value) { value.OnBeforeSerialize(); }, "writing would run a hook on the source");
        nlohmann::json stored = Engine::ToJson(const_cast<T&>(source));
        T copy{};
        Engine::FromJson(stored, copy);
        return copy;
    }

    template <class T>
    std::unique_ptr<T> CloneStored(const std::unique_ptr<T>& source)
    {
        if (!source) return nullptr;
        static_assert(!requires(T& value) { value.OnBeforeSerialize(); }, "writing would run a hook on the source");
        nlohmann::json stored = Engine::ToJson(const_cast<std::unique_ptr<T>&>(source));
        std::unique_ptr<T> copy;
        Engine::FromJson(stored, copy);
        return copy;
    }
}
