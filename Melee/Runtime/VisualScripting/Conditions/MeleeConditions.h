#pragma once

#include "Melee/Runtime/Classes/Stance/MeleePhase.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetWeapon.h"
#include "Framework/VisualScripting/Condition.h"

#include "Engine/Serialization/Enum.h"

#include <cstdint>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Characters
{
    class Character;
    class Combat;
}

namespace Veltrane::Runtime::Melee
{
    // The character component of the object the property names for this context, or null.
    Characters::Character* ResolveCharacter(const Common::PropertyGetGameObject& property, const Common::Args& args);

    // A set of attack phases, with the bits of MeleePhase. Stored as its integer.
    enum class MeleePhaseMask : int32_t
    {
        None = 1,
        Reaction = 2,
        Charge = 4,
        Anticipation = 8,
        Strike = 16,
        Recovery = 32,
    };
    // A single phase is stored by name, a combination by its number.
    VELTRANE_ENUM(MeleePhaseMask, {{MeleePhaseMask::None, "None"},
                                   {MeleePhaseMask::Reaction, "Reaction"},
                                   {MeleePhaseMask::Charge, "Charge"},
                                   {MeleePhaseMask::Anticipation, "Anticipation"},
                                   {MeleePhaseMask::Strike, "Strike"},
                                   {MeleePhaseMask::Recovery, "Recovery"}})

    constexpr MeleePhaseMask operator|(MeleePhaseMask a, MeleePhaseMask b)
    {
        return static_cast<MeleePhaseMask>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
    }

    // The member names of a set, joined by ", "; empty for an empty set.
    std::string PhaseMaskText(MeleePhaseMask mask);

    // Base of the conditions about one character: the object property that names it.
    // Stored field: m_Character (the player, unless a condition starts with another).
    class TConditionMeleeCharacter : public VisualScripting::Condition
    {
    public:
        void Serialize(Engine::Archive& ar) override;
        void SetCharacter(Common::PropertyGetGameObject character) { m_Character = std::move(character); }

    protected:
        TConditionMeleeCharacter();
        explicit TConditionMeleeCharacter(Common::PropertyGetGameObject character);

        Common::PropertyGetGameObject m_Character;
    };

    // Base of the three time-since conditions: true while m_Time is strictly greater than the
    // seconds since the combat component's stamp, on the character's clock.
    // Stored fields: m_Character (self), m_Time (constant 1).
    class TConditionMeleeCompareTime : public TConditionMeleeCharacter
    {
    public:
        TConditionMeleeCompareTime();

        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;

        void SetTime(Common::PropertyGetDecimal time) { m_Time = std::move(time); }

    protected:
        bool Run(const Common::Args& args) const override;
        // "Block", "Break" or "Parry", for the summary.
        virtual const char* Kind() const = 0;
        virtual float LastTime(const Characters::Combat& combat) const = 0;

    private:
        Common::PropertyGetDecimal m_Time;
    };

    class ConditionMeleeCompareTimeLastBlock : public TConditionMeleeCompareTime
    {
    protected:
        const char* Kind() const override { return "Block"; }
        float LastTime(const Characters::Combat& combat) const override;
    };

    class ConditionMeleeCompareTimeLastBreak : public TConditionMeleeCompareTime
    {
    protected:
        const char* Kind() const override { return "Break"; }
        float LastTime(const Characters::Combat& combat) const override;
    };

    class ConditionMeleeCompareTimeLastParry : public TConditionMeleeCompareTime
    {
    protected:
        const char* Kind() const override { return "Parry"; }
        float LastTime(const Characters::Combat& combat) const override;
    };

    // True when the character holds an equipped weapon under the melee weapon's identifier.
    // Stored fields: m_Character (the player), m_Weapon (none).
    class ConditionMeleeHasEquipped : public TConditionMeleeCharacter
    {
    public:
        ConditionMeleeHasEquipped();

        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;

        void SetWeapon(Common::PropertyGetWeapon weapon) { m_Weapon = std::move(weapon); }

    protected:
        bool Run(const Common::Args& args) const override;

    private:
        Common::PropertyGetWeapon m_Weapon;
    };

    // True when the stance's current phase is in m_Phases. Requests the stance.
    // Stored fields: m_Character (the player), m_Phases (None).
    class ConditionMeleeInPhase : public TConditionMeleeCharacter
    {
    public:
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;

        void SetPhases(MeleePhaseMask phases) { m_Phases = phases; }

    protected:
        bool Run(const Common::Args& args) const override;

    private:
        MeleePhaseMask m_Phases = MeleePhaseMask::None;
    };

    // Base of the two input conditions: true while the stick, as the main camera sees it, points
    // into the half-plane towards (or, with a sign of -1, away from) the primary combat target.
    // Stored field: m_Character (the player).
    class TConditionMeleeInput : public TConditionMeleeCharacter
    {
    public:
        // "is {character} {Direction} Target".
        std::string Title() const override;

    protected:
        bool Run(const Common::Args& args) const override;
        virtual std::string Direction() const = 0;
        virtual float DirectionSign() const = 0;
    };

    class ConditionMeleeInputToTarget : public TConditionMeleeInput
    {
    protected:
        std::string Direction() const override { return "Push to"; }
        float DirectionSign() const override { return 1.0f; }
    };

    class ConditionMeleeInputAgainstTarget : public TConditionMeleeInput
    {
    protected:
        std::string Direction() const override { return "Pull from"; }
        float DirectionSign() const override { return -1.0f; }
    };

    // True while the character's guard is raised. Stored field: m_Character (the player).
    class ConditionMeleeIsBlocking : public TConditionMeleeCharacter
    {
    public:
        std::string Title() const override;

    protected:
        bool Run(const Common::Args& args) const override;
    };

    // True when the stance's last attempt to cancel succeeded. Requests the stance.
    // Stored field: m_Character (the player).
    class ConditionMeleeWasCanceled : public TConditionMeleeCharacter
    {
    public:
        std::string Title() const override;

    protected:
        bool Run(const Common::Args& args) const override;
    };
}
