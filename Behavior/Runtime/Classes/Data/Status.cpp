/*
 * Looks up a status's registered name and substitutes a placeholder when the lookup comes back
 * empty.
 */
#include "Behavior/Runtime/Classes/Data/Status.h"

namespace Veltrane::Runtime::Behavior
{
    std::string_view StatusName(Status status)
    {
        std::string_view name = Engine::EnumToString(status);
        return name.empty() ? std::string_view("(unknown)") : name;
    }
}
