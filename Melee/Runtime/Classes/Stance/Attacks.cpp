/*
 * Drives a melee attack as a state machine with four states of its own: none, skill, charge and
 * reaction. Every transition first writes the shared context (weapon, combo tree, ids, target,
 * skills) and calls Change last. A state reads that context as it is entered, and its hooks may
 * start another transition before Change returns, so anything written afterwards could overwrite
 * the newer attack. Queries and cancels go to whichever of the four is current.
 */
#include "Melee/Runtime/Classes/Stance/Attacks.h"

#include "Melee/Runtime/Classes/Combos/ComboTree.h"
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"

#include "Engine/Core/Errors.h"

namespace Veltrane::Runtime::Melee
{
    Attacks::Attacks(Melee::MeleeStance& stance, Melee::Input& input, SkillStateFactory skillState)
        : m_MeleeStance(&stance), m_Input(&input)
    {
        // Both failures throw before construction ends, so the other methods use m_Skill without a
        // null check.
        if (!skillState) throw Engine::ArgumentError("an attack state machine needs a skill state factory");
        m_None = std::make_unique<AttackNone>(*this);
        m_Skill = skillState(*this);
        if (!m_Skill) throw Engine::ArgumentError("the skill state factory made no state");
        m_Charge = std::make_unique<AttackCharge>(*this);
        m_Reaction = std::make_unique<AttackReaction>(*this);
    }

    Attacks::~Attacks() = default;

    // Matches by address against the owned states, so no current state, or one from elsewhere,
    // gives null.
    TAttackState* Attacks::CurrentAttackState() const
    {
        Characters::TState* current = Current();
        if (current == m_None.get()) return m_None.get();
        if (current == m_Skill.get()) return m_Skill.get();
        if (current == m_Charge.get()) return m_Charge.get();
        if (current == m_Reaction.get()) return m_Reaction.get();
        return nullptr;
    }

    MeleePhase Attacks::Phase() const
    {
        const TAttackState* state = CurrentAttackState();
        return state ? state->Phase() : MeleePhase::None;
    }

    // Null for a missing tree or an id without an item; the timed skill state then falls back on
    // default speeds and durations.
    std::shared_ptr<Skill> Attacks::SkillOf(const ComboTree* combos, int32_t id)
    {
        const ComboItem* item = combos ? combos->Get(id) : nullptr;
        return item ? item->Skill() : nullptr;
    }

    // Changes the stance's own args, which the timed skill state copies on entering, so the target
    // must be set before Change.
    void Attacks::AimAt(Engine::GameObject* target) { m_MeleeStance->MutableArgs().ChangeTarget(target); }

    void Attacks::AimAtPrimaryTarget() { AimAt(m_MeleeStance->PrimaryTarget()); }

    void Attacks::ToNone()
    {
        m_Weapon.reset();
        m_Combos.reset();
        m_ChargeId = ComboTree::NONE;
        m_ComboId = ComboTree::NONE;
        // A target given by ToSkill or ToReact must not outlast its attack.
        AimAtPrimaryTarget();
        m_ChargeSkill.reset();
        m_ComboSkill.reset();
        Change(m_None.get());
    }

    void Attacks::ToCharge(std::shared_ptr<MeleeWeapon> weapon, std::shared_ptr<const ComboTree> combos, ChargeMatch match)
    {
        m_Weapon = std::move(weapon);
        m_Combos = std::move(combos);
        m_ChargeId = match.ChargeId();
        m_ComboId = match.PreviousComboId();
        AimAtPrimaryTarget();
        // Looks in the member because the parameter was moved from above and is now empty. With
        // charge 7 reached from combo 3, both skills are kept.
        m_ChargeSkill = SkillOf(m_Combos.get(), m_ChargeId);
        m_ComboSkill = SkillOf(m_Combos.get(), m_ComboId);
        Change(m_Charge.get());
    }

    void Attacks::ToSkill(std::shared_ptr<MeleeWeapon> weapon, std::shared_ptr<const ComboTree> combos, int32_t comboId)
    {
        m_Weapon = std::move(weapon);
        m_Combos = std::move(combos);
        m_ChargeId = ComboTree::NONE;
        m_ComboId = comboId;
        AimAtPrimaryTarget();
        m_ChargeSkill.reset();
        m_ComboSkill = SkillOf(m_Combos.get(), comboId);
        Change(m_Skill.get());
    }

    void Attacks::ToSkill(std::shared_ptr<MeleeWeapon> weapon, std::shared_ptr<Skill> skill, Engine::GameObject* target)
    {
        m_Weapon = std::move(weapon);
        m_Combos.reset();
        m_ChargeId = ComboTree::NONE;
        m_ComboId = ComboTree::NONE;
        // Without a target this falls back on the primary one, whereas ToReact passes on even
        // null.
        AimAt(target ? target : m_MeleeStance->PrimaryTarget());
        m_ChargeSkill.reset();
        m_ComboSkill = std::move(skill);
        Change(m_Skill.get());
    }

    void Attacks::ToReact(Engine::GameObject* target, std::shared_ptr<Characters::IReaction> reaction,
                          Characters::HitReactionInput input)
    {
        m_Weapon.reset();
        m_Combos.reset();
        m_ChargeId = ComboTree::NONE;
        m_ComboId = ComboTree::NONE;
        AimAt(target);
        m_ChargeSkill.reset();
        m_ComboSkill.reset();
        m_ReactionAsset = std::move(reaction);
        m_ReactionInput = input;
        Change(m_Reaction.get());
    }

    bool Attacks::TryToCancel()
    {
        TAttackState* state = CurrentAttackState();
        // The state decides: the timed skill refuses outside its cancellable part, and otherwise
        // goes to none.
        if (state) return state->TryToCancel();
        // A state that is not an attack state has no say.
        return Current() == nullptr;
    }

    void Attacks::ForceCancel()
    {
        if (TAttackState* state = CurrentAttackState()) state->ForceCancel();
    }

    void Attacks::ResetHitsBuffer()
    {
        // Lets the running attack strike the same objects again.
        if (Current() == m_Skill.get()) m_Skill->ClearHits();
    }
}
