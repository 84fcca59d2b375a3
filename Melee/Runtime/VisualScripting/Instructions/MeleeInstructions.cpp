/*
 * Carries out the melee steps of a visual script: a run resolves its inputs, then makes one
 * request of the character's combat component, guard or melee stance, or stores a shield or skill
 * through a setter property. A required input that is missing ends the run through Refuse, with a
 * reason for the trace, before that request is made. Apart from equip, unequip and the skill wait,
 * runs finish as soon as the request is made. Play a skill before waiting for it, since a wait
 * that finds the stance in phase None ends on its first check.
 */
#include "Melee/Runtime/VisualScripting/Instructions/MeleeInstructions.h"

#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/DataAssets/MeleeReaction.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Shield.h"
#include "Melee/Runtime/DataAssets/Skill.h"
#include "Melee/Runtime/Properties/GetWeaponMelee.h"

#include "Framework/Characters/Character.h"
#include "Framework/Combat/Combat.h"
#include "Framework/Combat/Guard.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Text.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Serialization/Archive.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // The reasons the trace shows when a run does nothing.
        constexpr std::string_view NO_CHARACTER = "no character";
        constexpr std::string_view NO_MELEE_WEAPON = "no melee weapon";
        constexpr std::string_view NO_SKILL = "no skill";

        // Falls back to the number when the stored key has no name, so a title never shows empty
        // brackets: a nameless 42 reads "Input Charge[42] on ...".
        std::string KeyName(MeleeKey key)
        {
            const std::string_view name = Engine::EnumToString(key);
            return name.empty() ? std::to_string(static_cast<int32_t>(key)) : std::string(name);
        }

        // Gives null both for a null weapon and for one of another kind, so callers need a single
        // check. The result shares ownership with the argument.
        std::shared_ptr<MeleeWeapon> AsMelee(const std::shared_ptr<Characters::TWeapon>& weapon)
        {
            return std::dynamic_pointer_cast<MeleeWeapon>(weapon);
        }

        // The answer of a strike or recovery wait for one phase; stored data may hold any value.
        bool PhaseLeft(MeleePhase phase, InstructionMeleeWaitSkill::UntilPhase until)
        {
            using UntilPhase = InstructionMeleeWaitSkill::UntilPhase;
            // Checked before the phase, so a bad value throws whatever the stance is doing, even
            // in phase None, where the answer would otherwise be true.
            if (until != UntilPhase::FinishStrike && until != UntilPhase::FinishRecovery)
                throw Engine::ArgumentOutOfRange("the phase to wait for is out of range");
            // There is no default case: a phase outside the enum falls out of the switch and
            // reaches the throw below.
            switch (phase)
            {
                // In these phases no strike or recovery is under way, so either wait is over. A
                // wait that starts during Charge therefore ends at once.
                case MeleePhase::None:
                case MeleePhase::Reaction:
                case MeleePhase::Charge: return true;
                // The strike is still ahead or in progress, so both waits go on.
                case MeleePhase::Anticipation:
                case MeleePhase::Strike: return false;
                // The only phase where the two waits differ: FinishStrike is satisfied, while
                // FinishRecovery holds on until the phase moves on.
                case MeleePhase::Recovery: return until == UntilPhase::FinishStrike;
            }
            throw Engine::ArgumentOutOfRange("the stance's phase is out of range");
        }

        // Ends with the error, as a wait with a bad value must.
        Engine::Task Fail(InstructionMeleeWaitSkill::UntilPhase until)
        {
            // Run comes here only with a value that PhaseLeft rejects, so this call throws and the
            // phase passed does not matter. Because the body is a coroutine, the error is raised
            // inside the task and not in a plain call from Run.
            PhaseLeft(MeleePhase::None, until);
            co_return;
        }
    }

    TInstructionMeleeCharacter::TInstructionMeleeCharacter() : m_Character(Common::GetGameObjectPlayer::Create()) {}

    // The quoted names are the keys of the stored fields, here and in the overrides below.
    // Overrides call their base first so that its fields are stored as well.
    void TInstructionMeleeCharacter::Serialize(Engine::Archive& ar)
    {
        Instruction::Serialize(ar);
        ar("m_Character", m_Character);
    }

    // Resolved afresh on each run, as the property may name another object for other args. Callers
    // must check for null before they touch the combat component.
    Characters::Character* TInstructionMeleeCharacter::Resolve(const Common::Args& args) const
    {
        Engine::GameObject* object = m_Character.Get(args);
        return object ? object->GetComponent<Characters::Character>() : nullptr;
    }

    InstructionMeleeEquipWeapon::InstructionMeleeEquipWeapon() : m_Weapon(GetWeaponMeleeInstance::Create()) {}

    Engine::Task InstructionMeleeEquipWeapon::Run(Common::Args args)
    {
        // The weapon is checked before the character, so a run that lacks both reports "no melee
        // weapon".
        std::shared_ptr<MeleeWeapon> weapon = AsMelee(m_Weapon.Get(args));
        if (!weapon) return Refuse(args, NO_MELEE_WEAPON);
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        // Read only once the run can go ahead. A null model is not refused here but passed on to
        // Equip.
        Engine::GameObject* model = m_Model.Get(args);
        // Hands back the combat component's own task, so the instruction lasts as long as the
        // equip does. The weapon is moved from and must not be used after this line.
        return character->Combat().Equip(std::move(weapon), model, args);
    }

    std::string InstructionMeleeEquipWeapon::Title() const
    {
        return "Equip " + m_Weapon.String() + " on " + CharacterLabel();
    }

    void InstructionMeleeEquipWeapon::Serialize(Engine::Archive& ar)
    {
        TInstructionMeleeCharacter::Serialize(ar);
        ar("m_Weapon", m_Weapon);
        ar("m_Model", m_Model);
    }

    InstructionMeleeUnequipWeapon::InstructionMeleeUnequipWeapon() : m_Weapon(GetWeaponMeleeInstance::Create()) {}

    // Mirrors the equip run, with the same checks in the same order but no model, and likewise
    // returns the combat component's task.
    Engine::Task InstructionMeleeUnequipWeapon::Run(Common::Args args)
    {
        std::shared_ptr<MeleeWeapon> weapon = AsMelee(m_Weapon.Get(args));
        if (!weapon) return Refuse(args, NO_MELEE_WEAPON);
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        return character->Combat().Unequip(std::move(weapon), args);
    }

    std::string InstructionMeleeUnequipWeapon::Title() const
    {
        return "Unequip " + m_Weapon.String() + " from " + CharacterLabel();
    }

    void InstructionMeleeUnequipWeapon::Serialize(Engine::Archive& ar)
    {
        TInstructionMeleeCharacter::Serialize(ar);
        ar("m_Weapon", m_Weapon);
    }

    Engine::Task InstructionMeleeInputCharge::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        // Only hands the press over. The instruction completes without waiting for the stance to
        // consume it, which is when the charge event runs its triggers.
        character->Combat().RequestStance<MeleeStance>().InputCharge(m_Key);
        return Completed();
    }

    std::string InstructionMeleeInputCharge::Title() const
    {
        return "Input Charge[" + KeyName(m_Key) + "] on " + CharacterLabel();
    }

    void InstructionMeleeInputCharge::Serialize(Engine::Archive& ar)
    {
        TInstructionMeleeCharacter::Serialize(ar);
        ar("m_Key", m_Key);
    }

    Engine::Task InstructionMeleeInputExecute::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        // Same path as the charge input, but it ends in the stance's execute presses, which have
        // their own event.
        character->Combat().RequestStance<MeleeStance>().InputExecute(m_Key);
        return Completed();
    }

    std::string InstructionMeleeInputExecute::Title() const
    {
        return "Input Execute[" + KeyName(m_Key) + "] on " + CharacterLabel();
    }

    void InstructionMeleeInputExecute::Serialize(Engine::Archive& ar)
    {
        TInstructionMeleeCharacter::Serialize(ar);
        ar("m_Key", m_Key);
    }

    // Without other data the window is a constant 0.5 seconds.
    InstructionMeleeInputSetBuffer::InstructionMeleeInputSetBuffer()
        : m_BufferWindow(Common::GetDecimalConstant::Create(0.5))
    {
    }

    Engine::Task InstructionMeleeInputSetBuffer::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        const double seconds = m_BufferWindow.Get(args);
        // Properties yield doubles while the stance takes a float, so the value is narrowed here.
        // It is not clamped on the way.
        character->Combat().RequestStance<MeleeStance>().SetBufferWindow(static_cast<float>(seconds));
        return Completed();
    }

    std::string InstructionMeleeInputSetBuffer::Title() const
    {
        return "Input " + CharacterLabel() + " Buffer = " + m_BufferWindow.String();
    }

    void InstructionMeleeInputSetBuffer::Serialize(Engine::Archive& ar)
    {
        TInstructionMeleeCharacter::Serialize(ar);
        ar("m_BufferWindow", m_BufferWindow);
    }

    // The defaults give a reaction along negative z with no force, so an instruction with only its
    // reaction filled in can already run.
    InstructionMeleeReact::InstructionMeleeReact()
        : m_Direction(Common::GetDirectionVector3::Create(Engine::Vector3(0.0f, 0.0f, -1.0f))),
          m_Force(Common::GetDecimalConstant::Create(0.0))
    {
    }

    Engine::Task InstructionMeleeReact::Run(Common::Args args)
    {
        // The reaction is a plain field, not a property, so it can be checked before anything is
        // evaluated.
        if (!m_Reaction) return Refuse(args, "no reaction");
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        // The attacker is optional: a null one is passed on to PlayReaction, unlike a missing
        // reaction or character, which ends the run.
        Engine::GameObject* attacker = m_Attacker.Get(args);
        const Engine::Vector3 direction = m_Direction.Get(args);
        const double force = m_Force.Get(args);
        const Characters::HitReactionInput input{direction, static_cast<float>(force)};
        character->Combat().RequestStance<MeleeStance>().PlayReaction(attacker, input, m_Reaction);
        return Completed();
    }

    std::string InstructionMeleeReact::Title() const
    {
        // Uses the file name without folders or extension: a path "Reactions/Hit_Light.asset"
        // leaves "Hit_Light" for Humanize. An unset reaction shows as "(none)" and its path is not
        // touched.
        const std::string reaction =
            m_Reaction ? Engine::Text::Humanize(std::filesystem::path(m_Reaction->Path()).stem().string()) : "(none)";
        return "React " + CharacterLabel() + " with " + reaction;
    }

    void InstructionMeleeReact::Serialize(Engine::Archive& ar)
    {
        TInstructionMeleeCharacter::Serialize(ar);
        ar("m_Attacker", m_Attacker);
        ar("m_Reaction", m_Reaction);
        ar("m_Direction", m_Direction);
        ar("m_Force", m_Force);
    }

    Engine::Task InstructionMeleeResetBlockTime::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        // The stamp belongs to the combat component, so no stance is requested. The
        // time-since-block condition measures from the same component; break and parry below
        // follow this pattern with their own stamps.
        character->Combat().ResetBlockTime();
        return Completed();
    }

    std::string InstructionMeleeResetBlockTime::Title() const { return "Reset " + CharacterLabel() + " Block Time"; }

    Engine::Task InstructionMeleeResetBreakTime::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        character->Combat().ResetBreakTime();
        return Completed();
    }

    std::string InstructionMeleeResetBreakTime::Title() const { return "Reset " + CharacterLabel() + " Break Time"; }

    Engine::Task InstructionMeleeResetParryTime::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        character->Combat().ResetParryTime();
        return Completed();
    }

    std::string InstructionMeleeResetParryTime::Title() const { return "Reset " + CharacterLabel() + " Parry Time"; }

    Engine::Task InstructionMeleeResetHitsBuffer::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        // The hits buffer lives in the stance, unlike the three times above, so this reset has to
        // request it.
        character->Combat().RequestStance<MeleeStance>().ResetHitsBuffer();
        return Completed();
    }

    std::string InstructionMeleeResetHitsBuffer::Title() const { return "Reset " + CharacterLabel() + " Skill Hits"; }

    // Starts with a constant 99 until the data supplies another value.
    InstructionMeleeSetDefense::InstructionMeleeSetDefense() : m_Value(Common::GetDecimalConstant::Create(99.0)) {}

    Engine::Task InstructionMeleeSetDefense::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        const double value = m_Value.Get(args);
        // Sets the current defense to the value outright instead of adding to it; it is narrowed
        // to float but not limited here.
        character->Combat().SetCurrentDefense(static_cast<float>(value));
        return Completed();
    }

    std::string InstructionMeleeSetDefense::Title() const
    {
        return "Defense of " + CharacterLabel() + " = " + m_Value.String();
    }

    void InstructionMeleeSetDefense::Serialize(Engine::Archive& ar)
    {
        TInstructionMeleeCharacter::Serialize(ar);
        ar("m_Value", m_Value);
    }

    Engine::Task InstructionMeleeSetShield::Run(Common::Args args)
    {
        std::shared_ptr<Characters::IShield> shield = m_Shield.Get(args);
        // The cast is only a test: it fails for a null shield and for one of another kind, and
        // either way the old value in m_To stays. The pointer stored below is the original IShield
        // one.
        if (!std::dynamic_pointer_cast<Shield>(shield)) return Refuse(args, "no melee shield");
        m_To.Set(shield, args);
        return Completed();
    }

    std::string InstructionMeleeSetShield::Title() const { return m_To.String() + " = " + m_Shield.String(); }

    void InstructionMeleeSetShield::Serialize(Engine::Archive& ar)
    {
        // Goes straight to Instruction, because this instruction has no character field to store;
        // the same holds for the skill setter.
        Instruction::Serialize(ar);
        ar("m_To", m_To);
        ar("m_Shield", m_Shield);
    }

    InstructionMeleeSetSkill::InstructionMeleeSetSkill()
        : m_To(SetSkillNone::Create()), m_Skill(GetSkillInstance::Create())
    {
    }

    Engine::Task InstructionMeleeSetSkill::Run(Common::Args args)
    {
        std::shared_ptr<Skill> skill = m_Skill.Get(args);
        // A null skill is refused, so this instruction cannot be used to clear the destination. No
        // cast is needed, as the property already yields a Skill.
        if (!skill) return Refuse(args, NO_SKILL);
        m_To.Set(skill, args);
        return Completed();
    }

    std::string InstructionMeleeSetSkill::Title() const { return m_To.String() + " = " + m_Skill.String(); }

    void InstructionMeleeSetSkill::Serialize(Engine::Archive& ar)
    {
        Instruction::Serialize(ar);
        ar("m_To", m_To);
        ar("m_Skill", m_Skill);
    }

    InstructionMeleeSkill::InstructionMeleeSkill()
        : m_Weapon(GetWeaponMeleeInstance::Create()), m_Skill(GetSkillInstance::Create())
    {
    }

    Engine::Task InstructionMeleeSkill::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        // The target is optional and may be null; no check follows.
        Engine::GameObject* target = m_Target.Get(args);
        std::shared_ptr<Skill> skill = m_Skill.Get(args);
        if (!skill) return Refuse(args, NO_SKILL);
        // A missing or non-melee weapon becomes null and is still passed to PlaySkill, whereas the
        // equip run refuses it. Only the character and the skill are required here.
        std::shared_ptr<MeleeWeapon> weapon = AsMelee(m_Weapon.Get(args));
        // Starts the skill and returns without waiting for it to end. Both pointers are moved
        // from, so neither may be read after this call.
        character->Combat().RequestStance<MeleeStance>().PlaySkill(std::move(weapon), std::move(skill), target);
        return Completed();
    }

    std::string InstructionMeleeSkill::Title() const
    {
        return "Skill " + m_Skill.String() + " on " + CharacterLabel();
    }

    void InstructionMeleeSkill::Serialize(Engine::Archive& ar)
    {
        TInstructionMeleeCharacter::Serialize(ar);
        ar("m_Target", m_Target);
        ar("m_Weapon", m_Weapon);
        ar("m_Skill", m_Skill);
    }

    // Tries the raise first and asks for the reason only if it fails: a guard that is already up
    // gives one text, any other refusal the busy limb. Starting twice in a row therefore reports a
    // refusal the second time.
    Engine::Task InstructionMeleeStartBlocking::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        Characters::Guard& guard = character->Combat().Guard();
        // A refused raise calls no hook, so the guard still shows why it refused.
        if (!guard.Raise()) return Refuse(args, guard.IsRaised() ? "the guard is already raised" : "a limb is busy");
        return Completed();
    }

    std::string InstructionMeleeStartBlocking::Title() const { return "Start Melee blocking on " + CharacterLabel(); }

    Engine::Task InstructionMeleeStopBlocking::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        // Lower's own result decides: false means there was no raised guard to lower, and the run
        // is reported as refused.
        if (!character->Combat().Guard().Lower()) return Refuse(args, "the guard is not raised");
        return Completed();
    }

    std::string InstructionMeleeStopBlocking::Title() const { return "Stop Melee blocking on " + CharacterLabel(); }

    Engine::Task InstructionMeleeTryCancel::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        MeleeStance& stance = character->Combat().RequestStance<MeleeStance>();
        // Objects are destroyed at the frame's end, so the stance outlives whatever the cancel runs.
        stance.TryToCancel();
        // Read right after the attempt, because it tells only of the latest one. The was-canceled
        // condition reports on the last attempt too, so it can be tested after this instruction.
        if (!stance.LastCancelSuccessful()) return Refuse(args, "nothing can be cancelled now");
        return Completed();
    }

    std::string InstructionMeleeTryCancel::Title() const { return "Try Cancel Skill on " + CharacterLabel(); }

    Engine::Task InstructionMeleeWaitSkill::Run(Common::Args args)
    {
        Characters::Character* character = Resolve(args);
        if (!character) return Refuse(args, NO_CHARACTER);
        // The result is dropped on purpose: the request is made so that the GetStance lookup in
        // the wait below has a stance to find.
        character->Combat().RequestStance<MeleeStance>();
        // Copied so that the wait captures a value and not the instruction; changing m_Until later
        // does not alter a wait already running.
        const UntilPhase until = m_Until;
        // Filtered out before the wait starts, so a bad value fails even if the character would be
        // gone by the first check.
        if (until != UntilPhase::FinishStrike && until != UntilPhase::FinishRecovery) return Fail(until);
        // This run's own character: a list shared by several runners waits on each one's stance.
        // One destroyed while waiting ends the wait, as nobody is left to strike.
        Engine::Ref<Characters::Character> held(character);
        // The wait ends when this callback returns true. For FinishStrike the answers run false in
        // Anticipation, false in Strike and true in Recovery; for FinishRecovery the last is false
        // too, and the wait ends once the phase is None, Reaction or Charge.
        return Until([held, until]
                     {
                         Characters::Character* live = held.Get();
                         if (!live) return true;
                         // Looked up again at each check instead of kept from Run, so no stance
                         // pointer is held between checks. No stance counts as finished.
                         const MeleeStance* stance = live->Combat().GetStance<MeleeStance>();
                         return !stance || PhaseLeft(stance->CurrentPhase(), until);
                     });
    }

    std::string InstructionMeleeWaitSkill::Title() const
    {
        // A stored value without a name is shown as its number, so the title stays readable for
        // data that the run itself would reject.
        const std::string_view name = Engine::EnumToString(m_Until);
        return "Wait " + CharacterLabel() + " until " +
               (name.empty() ? std::to_string(static_cast<int32_t>(m_Until)) : Engine::Text::Humanize(name));
    }

    void InstructionMeleeWaitSkill::Serialize(Engine::Archive& ar)
    {
        TInstructionMeleeCharacter::Serialize(ar);
        ar("m_Until", m_Until);
    }
}
