#pragma once

#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <string_view>

namespace Veltrane::Runtime::Behavior
{
    // The answer of every graph node and of every graph iteration. A node without a stored status
    // reads Ready.
    enum class Status : int32_t
    {
        Ready = 0,
        Running = 1,
        Success = 2,
        Failure = 3,
    };
    VELTRANE_ENUM(Status, {{Status::Ready, "Ready"},
                           {Status::Running, "Running"},
                           {Status::Success, "Success"},
                           {Status::Failure, "Failure"}})

    inline bool IsFinished(Status status) { return status == Status::Success || status == Status::Failure; }

    // "Success"; "(unknown)" for a value no name covers.
    std::string_view StatusName(Status status);
}
