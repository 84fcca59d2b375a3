#pragma once

#include "Framework/Combat/CombatRecords.h"
#include "Framework/Common/Args.h"

#include <cstdint>
#include <string>

namespace Veltrane::Runtime::Characters
{
    class Character;

    // What the combat component asks of a shield. A weapon brings it (TWeapon::GetShield); the guard,
    // the defence update and the block decision call it. One shield may serve many characters at once,
    // so it keeps no per-character state: that lives in the holder's combat component.
    class IShield
    {
    public:
        virtual ~IShield() = default;

        // Among the shields of the equipped weapons the highest priority is used.
        virtual int32_t Priority() const = 0;
        virtual std::string Name() const = 0;

        // Resolved with the holder's own context by the defence update.
        virtual float GetDefense(const Common::Args& args) const = 0;
        virtual float GetCooldown(const Common::Args& args) const = 0;
        virtual float GetRecovery(const Common::Args& args) const = 0;
        virtual float GetAngle(const Common::Args& args) const = 0;

        // The judgement of one blow on `holder`; `args` is the hit's context (self the attacker,
        // target the holder). It may lower the holder's current defence.
        virtual DefenseOutput CanDefend(Character& holder, const Common::Args& args, const DefenseInput& input) = 0;
        // The response once the hit was dispatched (self the holder, target the attacker).
        virtual void OnDefend(const Common::Args& args, const DefenseOutput& output, const HitReactionInput& reaction) = 0;

        virtual void OnRaise(Character& holder) = 0;
        virtual void OnLower(Character& holder) = 0;
    };
}
