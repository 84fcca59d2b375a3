#pragma once

#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace Arena
{
    // Fails unless every entry's time is 0 or more and the entries are listed in order of time. `what`
    // names the entries in the message ("presses"); `key`, when given, is the time's own field, which
    // the path then names.
    template <class T>
    void CheckTimeline(Engine::Archive& ar, const char* field, const std::vector<T>& entries, float T::*time,
                       const char* what = "entries", const char* key = nullptr)
    {
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const std::string path = key ? fmt::format("{}/{}/{}", field, i, key) : fmt::format("{}/{}", field, i);
            const float at = entries[i].*time;
            if (!(at >= 0.0f)) ar.Fail(fmt::format("{}: a time is 0 or more, got {}", path, at));
            if (i > 0 && at < entries[i - 1].*time)
                ar.Fail(fmt::format("{}: {} are listed in order of time, but {} comes after {}", path, what, at,
                                    entries[i - 1].*time));
        }
    }
}
