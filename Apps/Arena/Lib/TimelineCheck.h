#pragma once

#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

#include <vector>

namespace Arena
{
    // Fails unless every entry's time is 0 or more and the entries are listed in order of time.
    template <class T>
    void CheckTimeline(Engine::Archive& ar, const char* field, const std::vector<T>& entries, float T::*time)
    {
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const float at = entries[i].*time;
            if (!(at >= 0.0f)) ar.Fail(fmt::format("{}/{}: a time is 0 or more, got {}", field, i, at));
            if (i > 0 && at < entries[i - 1].*time)
                ar.Fail(fmt::format("{}/{}: entries are listed in order of time, but {} comes after {}", field, i, at,
                                    entries[i - 1].*time));
        }
    }
}
