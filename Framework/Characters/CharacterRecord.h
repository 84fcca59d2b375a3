#pragma once

#include <cstdint>
#include <string>

namespace Veltrane::Runtime::Characters
{
    // One readable line of what a character was asked to do (animation calls and their effects,
    // dodges), for tests and the arena's log. Time is the character's own clock.
    struct CharacterRecord
    {
        int64_t Frame = 0;
        float Time = 0.0f;
        std::string Category;
        std::string Text;
    };
}
