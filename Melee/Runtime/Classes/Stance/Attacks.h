#pragma once

#include "Melee/Runtime/Classes/Combos/ChargeMatch.h"
#include "Melee/Runtime/Classes/Stance/AttackCharge.h"
#include "Melee/Runtime/Classes/Stance/AttackNone.h"
#include "Melee/Runtime/Classes/Stance/AttackReaction.h"
#include "Melee/Runtime/Classes/Stance/MeleePhase.h"
#include "Melee/Runtime/Classes/Stance/TAttackSkill.h"

#include "Framework/Characters/StateMachine.h"
#include "Framework/Combat/CombatRecords.h"
#include "Framework/Combat/Reaction.h"

#include "Engine/Scene/GameObject.h"

#include <cstdint>
#include <memory>

namespace Veltrane::Runtime::Melee
{
    class ComboTree;
    class Input;
    class MeleeStance;
    class MeleeWeapon;
    class Skill;

    // The attack state machine of a melee stance: idle, charge, skill and reaction, one object each
    // for the stance's life, and the memory of the current attack (its weapon and combo tree, the
    // charge and combo items in that tree with their skills, the next reaction).
    //
    // Every transition sets that memory, re-aims the stance's invocation context and then changes
    // state, which always exits the current state and enters the new one, also when both are the
    // same: a chained combo restarts the skill state and a second blow restarts the reaction.
    //
    // Combos points into data of Weapon (its embedded tree or its combos asset) and holds the weapon
    // alive, so the tree stays valid as long as the machine remembers it.
    class Attacks : public Characters::TStateMachine
    {
    public:
        // How long the charge pose outlives a charge that ended without a next skill.
        static constexpr float MIN_CHARGE_DURATION = 0.2f;

        Attacks(Melee::MeleeStance& stance, Melee::Input& input, SkillStateFactory skillState);
        ~Attacks() override;

        Melee::MeleeStance& MeleeStance() const { return *m_MeleeStance; }
        Melee::Input& Input() const { return *m_Input; }

        const std::shared_ptr<MeleeWeapon>& Weapon() const { return m_Weapon; }
        const std::shared_ptr<const ComboTree>& Combos() const { return m_Combos; }
        int32_t ChargeId() const { return m_ChargeId; }
        int32_t ComboId() const { return m_ComboId; }
        const std::shared_ptr<Skill>& ChargeSkill() const { return m_ChargeSkill; }
        const std::shared_ptr<Skill>& ComboSkill() const { return m_ComboSkill; }
        const std::shared_ptr<Characters::IReaction>& ReactionAsset() const { return m_ReactionAsset; }
        const Characters::HitReactionInput& ReactionInput() const { return m_ReactionInput; }

        // The current state's phase; None without a current attack state.
        MeleePhase Phase() const;
        // The current state when it is one of this machine's attack states, else null.
        TAttackState* CurrentAttackState() const;

        void ToNone();
        void ToCharge(std::shared_ptr<MeleeWeapon> weapon, std::shared_ptr<const ComboTree> combos, ChargeMatch match);
        void ToSkill(std::shared_ptr<MeleeWeapon> weapon, std::shared_ptr<const ComboTree> combos, int32_t comboId);
        // Plays a skill outside any combo tree; a null target aims at the primary combat target.
        void ToSkill(std::shared_ptr<MeleeWeapon> weapon, std::shared_ptr<Skill> skill, Engine::GameObject* target);
        // `target` is the attacker (may be none); a null reaction lets the combat component choose.
        void ToReact(Engine::GameObject* target, std::shared_ptr<Characters::IReaction> reaction,
                     Characters::HitReactionInput input);

        // True without a current state, else the current state's answer.
        bool TryToCancel();
        void ForceCancel();
        // Empties the hits buffer of the skill state while it is current; nothing otherwise.
        void ResetHitsBuffer();

        // The skill of an item of `combos`; null without a tree or such an item.
        static std::shared_ptr<Skill> SkillOf(const ComboTree* combos, int32_t id);

        AttackNone& StateNone() const { return *m_None; }
        TAttackSkill& StateSkill() const { return *m_Skill; }
        AttackCharge& StateCharge() const { return *m_Charge; }
        AttackReaction& StateReaction() const { return *m_Reaction; }

    private:
        // Points the stance's invocation context at the character's primary combat target.
        void AimAtPrimaryTarget();
        void AimAt(Engine::GameObject* target);

        // The owner and its buffer: the machine lives and dies inside the stance.
        Melee::MeleeStance* m_MeleeStance;
        Melee::Input* m_Input;

        std::unique_ptr<AttackNone> m_None;
        std::unique_ptr<TAttackSkill> m_Skill;
        std::unique_ptr<AttackCharge> m_Charge;
        std::unique_ptr<AttackReaction> m_Reaction;

        std::shared_ptr<MeleeWeapon> m_Weapon;
        std::shared_ptr<const ComboTree> m_Combos;
        // 0 until the stance's first enable runs ToNone.
        int32_t m_ChargeId = 0;
        int32_t m_ComboId = -1;
        std::shared_ptr<Skill> m_ChargeSkill;
        std::shared_ptr<Skill> m_ComboSkill;
        std::shared_ptr<Characters::IReaction> m_ReactionAsset;
        Characters::HitReactionInput m_ReactionInput;
    };
}
