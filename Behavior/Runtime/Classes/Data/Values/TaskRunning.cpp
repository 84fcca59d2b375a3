/*
 * Formats an unhandled task status as its number and throws, keeping string building out of the
 * inline check.
 */
#include "Behavior/Runtime/Classes/Data/Values/TaskRunning.h"

#include "Engine/Core/Errors.h"

#include <cstdint>
#include <string>

namespace Veltrane::Runtime::Behavior
{
    void ThrowUnknownTaskStatus(Engine::TaskStatus status)
    {
        throw Engine::ArgumentOutOfRange("status", "unknown task status " + std::to_string(static_cast<int32_t>(status)));
    }
}
