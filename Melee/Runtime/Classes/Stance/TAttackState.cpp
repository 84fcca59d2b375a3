/*
 * Turns buffered presses into transitions of the attack machine, for the states that derive from
 * this base. A press is consumed first, then matched against combo trees, and the first item that
 * has a skill decides the next state. Weapon order therefore sets priority. A transition exits the
 * calling state before control returns here, so the code returns right after one succeeds.
 */
#include "Melee/Runtime/Classes/Stance/TAttackState.h"

#include "Melee/Runtime/Classes/Combos/ComboTree.h"
#include "Melee/Runtime/Classes/Stance/Attacks.h"
#include "Melee/Runtime/Classes/Stance/Input.h"
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"

#include "Framework/Characters/Character.h"

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // The melee weapon of an equipped entry with its combo tree, the tree held alive by the
        // weapon; both null when the entry is not a melee weapon or has no tree.
        struct WeaponTree
        {
            std::shared_ptr<MeleeWeapon> Weapon;
            std::shared_ptr<const ComboTree> Tree;
        };

        WeaponTree TreeOf(const Characters::EquippedWeapon& entry)
        {
            std::shared_ptr<MeleeWeapon> weapon = std::dynamic_pointer_cast<MeleeWeapon>(entry.Asset);
            if (!weapon) return {};
            const ComboTree* tree = weapon->Combo();
            if (!tree) return {};
            // Shares ownership with the weapon while pointing at the tree inside its data. It must
            // be built before the weapon is moved below, or it would own nothing and the tree
            // could dangle.
            std::shared_ptr<const ComboTree> held(weapon, tree);
            return {std::move(weapon), std::move(held)};
        }
    }

    void TAttackState::WhenEnter(Characters::TStateMachine& stateMachine)
    {
        TState::WhenEnter(stateMachine);
        // The machine stores the next attack before it exits the current state, so during an exit
        // these copies still name the skills being left.
        m_ChargeSkill = m_Attacks->ChargeSkill();
        m_ComboSkill = m_Attacks->ComboSkill();
    }

    float TAttackState::CurrentTime() const { return m_Attacks->MeleeStance().Now(); }

    Characters::Character& TAttackState::GetCharacter() const
    {
        Characters::Character* character = m_Attacks->MeleeStance().GetCharacter();
        if (!character) throw Engine::InvalidOperation("an attack state runs before its stance has a character");
        return *character;
    }

    bool TAttackState::UpdateCharge(int32_t previousComboId)
    {
        Melee::Input& input = m_Attacks->Input();
        // Consuming comes before matching because ChargeKey answers the consumed key, not the
        // pending one.
        if (!input.ConsumeCharge()) return false;

        Characters::Character& character = GetCharacter();
        const Common::Args& args = m_Attacks->MeleeStance().Args();
        // By index and re-read: a condition may change what is equipped.
        for (size_t i = 0; i < character.Combat().Weapons().size(); ++i)
        {
            WeaponTree found = TreeOf(character.Combat().Weapons()[i]);
            if (!found.Tree) continue;
            const ChargeMatch match = found.Tree->MatchCharge(previousComboId, input, args);
            // An item without a skill counts as no match, so the search moves on to the next
            // weapon instead of entering a charge with nothing to play.
            if (match.ChargeId() == ComboTree::NONE || !Melee::Attacks::SkillOf(found.Tree.get(), match.ChargeId())) continue;
            m_Attacks->ToCharge(std::move(found.Weapon), std::move(found.Tree), match);
            return true;
        }
        return false;
    }

    bool TAttackState::UpdateExecute(int32_t previousChargeId, int32_t previousComboId)
    {
        Melee::Input& input = m_Attacks->Input();
        float chargeDuration = -1.0f;
        if (!input.ConsumeExecute(chargeDuration)) return false;

        const Common::Args& args = m_Attacks->MeleeStance().Args();
        // A copy of the pointer keeps this tree alive through the match and the transition, even
        // if the machine's own reference is replaced meanwhile.
        if (std::shared_ptr<const ComboTree> combos = m_Attacks->Combos())
        {
            const int32_t id = combos->MatchExecuteCharge(previousChargeId, input, chargeDuration, args);
            if (id != ComboTree::NONE && Melee::Attacks::SkillOf(combos.get(), id))
            {
                std::shared_ptr<MeleeWeapon> weapon = m_Attacks->Weapon();
                m_Attacks->ToSkill(std::move(weapon), std::move(combos), id);
                return true;
            }
        }

        Characters::Character& character = GetCharacter();
        for (size_t i = 0; i < character.Combat().Weapons().size(); ++i)
        {
            WeaponTree found = TreeOf(character.Combat().Weapons()[i]);
            if (!found.Tree) continue;
            // Reached when there is no current tree or no charge item was released; the charge
            // duration plays no part in a tap.
            const int32_t id = found.Tree->MatchExecuteTap(previousComboId, input, args);
            if (id == ComboTree::NONE || !Melee::Attacks::SkillOf(found.Tree.get(), id)) continue;
            m_Attacks->ToSkill(std::move(found.Weapon), std::move(found.Tree), id);
            return true;
        }

        // The unmatched press is already consumed, so idle cannot read it again on entering. The
        // answer is true because the state has changed.
        m_Attacks->ToNone();
        return true;
    }

    void TAttackState::ReadInputFromCombo()
    {
        Melee::Input& input = m_Attacks->Input();
        // The queue checks apply the buffer window, which the consuming calls do not. The charge
        // result is ignored, so an execute press queued alongside is handled in the same pass,
        // with the combo id read again after a possible transition.
        if (input.HasChargeInQueue()) UpdateCharge(m_Attacks->ComboId());
        if (input.HasExecuteInQueue()) UpdateExecute(m_Attacks->ComboId(), m_Attacks->ComboId());
    }
}
