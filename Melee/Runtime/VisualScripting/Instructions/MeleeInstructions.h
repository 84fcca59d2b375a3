#pragma once

#include "Melee/Runtime/Classes/Stance/MeleeKey.h"
#include "Melee/Runtime/Properties/PropertyGetSkill.h"
#include "Melee/Runtime/Properties/PropertySetSkill.h"

#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetDirection.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetShield.h"
#include "Framework/Properties/PropertyGetWeapon.h"
#include "Framework/Properties/PropertySetShield.h"
#include "Framework/VisualScripting/Instruction.h"

#include "Engine/Serialization/Enum.h"
#include "Engine/Tasks/Task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Characters
{
    class Character;
}

namespace Veltrane::Runtime::Melee
{
    class MeleeStance;
    class MeleeReaction;

    // Base of the instructions that act on one character. Stored field: m_Character (the player).
    // A run without a character does nothing.
    class TInstructionMeleeCharacter : public VisualScripting::Instruction
    {
    public:
        TInstructionMeleeCharacter();

        void Serialize(Engine::Archive& ar) override;
        void SetCharacter(Common::PropertyGetGameObject character) { m_Character = std::move(character); }

    protected:
        Characters::Character* Resolve(const Common::Args& args) const;
        std::string CharacterLabel() const { return m_Character.String(); }

    private:
        Common::PropertyGetGameObject m_Character;
    };

    // Equips a melee weapon, with an optional model, and finishes with the equip.
    // Stored fields: m_Character, m_Weapon (a melee weapon instance with none), m_Model (none).
    class InstructionMeleeEquipWeapon : public TInstructionMeleeCharacter
    {
    public:
        InstructionMeleeEquipWeapon();
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;
        void SetWeapon(Common::PropertyGetWeapon weapon) { m_Weapon = std::move(weapon); }
        void SetModel(Common::PropertyGetGameObject model) { m_Model = std::move(model); }

    private:
        Common::PropertyGetWeapon m_Weapon;
        Common::PropertyGetGameObject m_Model;
    };

    // Unequips a melee weapon and finishes with the unequip.
    // Stored fields: m_Character, m_Weapon (a melee weapon instance with none).
    class InstructionMeleeUnequipWeapon : public TInstructionMeleeCharacter
    {
    public:
        InstructionMeleeUnequipWeapon();
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;
        void SetWeapon(Common::PropertyGetWeapon weapon) { m_Weapon = std::move(weapon); }

    private:
        Common::PropertyGetWeapon m_Weapon;
    };

    // Buffers a charge press on the stance. Stored fields: m_Character, m_Key (A).
    class InstructionMeleeInputCharge : public TInstructionMeleeCharacter
    {
    public:
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;
        void SetKey(MeleeKey key) { m_Key = key; }

    private:
        MeleeKey m_Key = MeleeKey::A;
    };

    // Buffers an execute press on the stance. Stored fields: m_Character, m_Key (A).
    class InstructionMeleeInputExecute : public TInstructionMeleeCharacter
    {
    public:
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;
        void SetKey(MeleeKey key) { m_Key = key; }

    private:
        MeleeKey m_Key = MeleeKey::A;
    };

    // Sets the stance's buffer window. Stored fields: m_Character, m_BufferWindow (constant 0.5).
    class InstructionMeleeInputSetBuffer : public TInstructionMeleeCharacter
    {
    public:
        InstructionMeleeInputSetBuffer();
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;
        void SetBufferWindow(Common::PropertyGetDecimal seconds) { m_BufferWindow = std::move(seconds); }

    private:
        Common::PropertyGetDecimal m_BufferWindow;
    };

    // Plays a melee reaction on the stance. Stored fields: m_Character, m_Attacker (none),
    // m_Reaction (none), m_Direction (constant backward), m_Force (constant 0).
    class InstructionMeleeReact : public TInstructionMeleeCharacter
    {
    public:
        InstructionMeleeReact();
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;
        void SetAttacker(Common::PropertyGetGameObject attacker) { m_Attacker = std::move(attacker); }
        void SetReaction(std::shared_ptr<MeleeReaction> reaction) { m_Reaction = std::move(reaction); }
        void SetDirection(Common::PropertyGetDirection direction) { m_Direction = std::move(direction); }
        void SetForce(Common::PropertyGetDecimal force) { m_Force = std::move(force); }

    private:
        Common::PropertyGetGameObject m_Attacker;
        std::shared_ptr<MeleeReaction> m_Reaction;
        Common::PropertyGetDirection m_Direction;
        Common::PropertyGetDecimal m_Force;
    };

    // Resets the combat component's last block time.
    class InstructionMeleeResetBlockTime : public TInstructionMeleeCharacter
    {
    public:
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
    };

    // Resets the combat component's last break time.
    class InstructionMeleeResetBreakTime : public TInstructionMeleeCharacter
    {
    public:
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
    };

    // Resets the combat component's last parry time.
    class InstructionMeleeResetParryTime : public TInstructionMeleeCharacter
    {
    public:
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
    };

    // Makes the running skill forget what it has hit.
    class InstructionMeleeResetHitsBuffer : public TInstructionMeleeCharacter
    {
    public:
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
    };

    // Sets the current defence (clamped by the combat component).
    // Stored fields: m_Character, m_Value (constant 99).
    class InstructionMeleeSetDefense : public TInstructionMeleeCharacter
    {
    public:
        InstructionMeleeSetDefense();
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;
        void SetValue(Common::PropertyGetDecimal value) { m_Value = std::move(value); }

    private:
        Common::PropertyGetDecimal m_Value;
    };

    // Stores a shield when it is a melee Shield. Stored fields: m_To (the framework's none kind),
    // m_Shield (the framework's none kind).
    class InstructionMeleeSetShield : public VisualScripting::Instruction
    {
    public:
        InstructionMeleeSetShield() = default;
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;
        void SetTo(Common::PropertySetShield to) { m_To = std::move(to); }
        void SetShield(Common::PropertyGetShield shield) { m_Shield = std::move(shield); }

    private:
        Common::PropertySetShield m_To;
        Common::PropertyGetShield m_Shield;
    };

    // Stores a skill. Stored fields: m_To (none), m_Skill (a skill instance with none).
    class InstructionMeleeSetSkill : public VisualScripting::Instruction
    {
    public:
        InstructionMeleeSetSkill();
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;
        void SetTo(PropertySetSkill to) { m_To = std::move(to); }
        void SetSkill(PropertyGetSkill skill) { m_Skill = std::move(skill); }

    private:
        PropertySetSkill m_To;
        PropertyGetSkill m_Skill;
    };

    // Plays a skill at once, outside the combos.
    // Stored fields: m_Character, m_Target (none), m_Weapon (a melee weapon instance with none),
    // m_Skill (a skill instance with none).
    class InstructionMeleeSkill : public TInstructionMeleeCharacter
    {
    public:
        InstructionMeleeSkill();
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;
        void SetTarget(Common::PropertyGetGameObject target) { m_Target = std::move(target); }
        void SetWeapon(Common::PropertyGetWeapon weapon) { m_Weapon = std::move(weapon); }
        void SetSkill(PropertyGetSkill skill) { m_Skill = std::move(skill); }

    private:
        Common::PropertyGetGameObject m_Target;
        Common::PropertyGetWeapon m_Weapon;
        PropertyGetSkill m_Skill;
    };

    // Raises the guard.
    class InstructionMeleeStartBlocking : public TInstructionMeleeCharacter
    {
    public:
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
    };

    // Lowers the guard.
    class InstructionMeleeStopBlocking : public TInstructionMeleeCharacter
    {
    public:
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
    };

    // Tries to cancel the current charge, skill or reaction.
    class InstructionMeleeTryCancel : public TInstructionMeleeCharacter
    {
    public:
        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
    };

    // Waits until the running skill has left its strike (or its recovery).
    // Stored fields: m_Character, m_Until (FinishStrike).
    class InstructionMeleeWaitSkill : public TInstructionMeleeCharacter
    {
    public:
        enum class UntilPhase : int32_t
        {
            FinishStrike = 0,
            FinishRecovery = 1,
        };

        Engine::Task Run(Common::Args args) override;
        std::string Title() const override;
        void Serialize(Engine::Archive& ar) override;
        void SetUntil(UntilPhase until) { m_Until = until; }

    private:
        UntilPhase m_Until = UntilPhase::FinishStrike;
    };

    VELTRANE_ENUM(InstructionMeleeWaitSkill::UntilPhase, {{InstructionMeleeWaitSkill::UntilPhase::FinishStrike, "FinishStrike"},
                                                          {InstructionMeleeWaitSkill::UntilPhase::FinishRecovery, "FinishRecovery"}})
}
