#pragma once

#include "Framework/Combat/Reaction.h"

namespace Veltrane::Runtime::Melee
{
    // The melee module's hit reaction asset; it plays as the framework's reaction does.
    class MeleeReaction : public Characters::TReaction
    {
    public:
        MeleeReaction() = default;
    };
}
