#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <memory>

namespace Veltrane::Runtime::Characters
{
    class IReaction;

    // The answer of a block decision.
    enum class DefenseVerdict : int32_t
    {
        None = 0,
        Block = 1,
        Parry = 2,
        Break = 3,
    };
    VELTRANE_ENUM(DefenseVerdict, {{DefenseVerdict::None, "None"},
                                   {DefenseVerdict::Block, "Block"},
                                   {DefenseVerdict::Parry, "Parry"},
                                   {DefenseVerdict::Break, "Break"}})

    // A blow as a hit reaction sees it: its direction in the victim's local space and its power.
    struct HitReactionInput
    {
        Engine::Vector3 Direction{0.0f};
        float Power = 0.0f;
    };

    // A blow as a block decision sees it: its direction in the defender's local space, its contact
    // point in world space and its power.
    struct DefenseInput
    {
        Engine::Vector3 Direction{0.0f};
        Engine::Vector3 Point{0.0f};
        float Power = 0.0f;
    };

    // What a block decision answers: whether the blow was held, where it landed, the seconds since the
    // guard was raised (-1 without a raise) and the verdict.
    struct DefenseOutput
    {
        bool Blocked = false;
        Engine::Vector3 Point{0.0f};
        float TimeSinceRaised = -1.0f;
        DefenseVerdict Verdict = DefenseVerdict::None;

        // The shared answer for a blow nothing defended.
        static const DefenseOutput NO_BLOCK;

        friend bool operator==(const DefenseOutput&, const DefenseOutput&) = default;
    };

    inline const DefenseOutput DefenseOutput::NO_BLOCK{};

    // What playing a hit reaction answers. Without a reaction to play, Reaction is null and the rest
    // keeps these defaults.
    struct ReactionTiming
    {
        float Length = 0.0f;
        float Speed = 1.0f;
        // Seconds after its start from which the reaction may be cancelled.
        float CancelTime = 0.0f;
        float Gravity = 1.0f;
        std::shared_ptr<IReaction> Reaction;
    };
}
