/*
 * Runs a character's fighting side: equipped weapons, stances, defence and the answers to blows.
 * Equip and Unequip edit the weapon list, and GetShield picks a shield from it on request, so the
 * defence limit, Block and the recovery follow the current equipment. Block stamps the time of a
 * blow, which UpdateDefense later compares with the shield's cooldown. OnLateUpdate settles the
 * defence first, then updates the stances, then lets the invincibility window close.
 */
#include "Framework/Combat/Combat.h"

#include "Framework/Characters/Character.h"

#include "Engine/Scene/Object.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Veltrane::Runtime::Characters
{
    const Common::Args& Combat::OwnArgs() const
    {
        // Made once: the character never changes object, and a handle costs atomic counts to make.
        if (!m_OwnArgs) m_OwnArgs.emplace(&m_Character->GetGameObject());
        return *m_OwnArgs;
    }

    void Combat::FailStanceClass(const Engine::IdString& id)
    {
        throw Engine::InvalidOperation("another stance class is already kept under the identifier '" + id.String() + "'");
    }

    TStance* Combat::GetStance(const Engine::IdString& id) const
    {
        for (const auto& stance : m_Stances)
            if (stance->Id() == id) return stance.get();
        return nullptr;
    }

    void Combat::AddStance(std::unique_ptr<TStance> stance)
    {
        TStance& added = *stance;
        added.SetCharacter(m_Character);
        m_Stances.push_back(std::move(stance));
        // Enabling comes last, so the hook finds its character set and its stance already in the
        // list. While combat is disabled this is left to Combat::OnEnable.
        if (m_IsEnabled) added.OnEnable(*m_Character);
    }

    const EquippedWeapon* Combat::GetEquipped(const TWeapon* weapon) const
    {
        if (!weapon) return nullptr;
        // Weapons match by TWeapon::IsSame, not by pointer. The result points into the vector, so
        // use it only until the list next changes.
        for (const EquippedWeapon& entry : m_Weapons)
            if (TWeapon::IsSame(*entry.Asset, *weapon)) return &entry;
        return nullptr;
    }

    Engine::GameObject* Combat::GetModel(const TWeapon* weapon) const
    {
        const EquippedWeapon* entry = GetEquipped(weapon);
        return entry ? entry->Model.Get() : nullptr;
    }

    Engine::Task Combat::Equip(std::shared_ptr<TWeapon> weapon, Engine::GameObject* model, Common::Args args)
    {
        try
        {
            if (!weapon || IsEquipped(weapon.get())) return Engine::Task::Completed();
            EquippedWeapon entry;
            entry.Asset = weapon;
            entry.Munition = weapon->CreateMunition();
            if (model)
                entry.Model = Engine::Ref<Engine::GameObject>(model);
            else if (Engine::GameObject* prop = weapon->CreateModel(*m_Character))
            {
                // OwnsModel is set just for a prop created here; a model passed in is not
                // destroyed by Unequip.
                entry.Model = Engine::Ref<Engine::GameObject>(prop);
                entry.OwnsModel = true;
            }
            // Read before the entry is moved away. The entry joins the list before the event and
            // the run, so both see the weapon as equipped.
            Engine::GameObject* instance = entry.Model.Get();
            m_Weapons.push_back(std::move(entry));
            EventEquip.Invoke(weapon, instance);
            return weapon->RunOnEquip(*m_Character, std::move(args));
        }
        catch (...)
        {
            return Engine::Task::FromException(std::current_exception());
        }
    }

    Engine::Task Combat::Unequip(std::shared_ptr<TWeapon> weapon, Common::Args args)
    {
        try
        {
            if (!weapon) return Engine::Task::Completed();
            auto found = std::find_if(m_Weapons.begin(), m_Weapons.end(), [&weapon](const EquippedWeapon& entry) {
                return TWeapon::IsSame(*entry.Asset, *weapon);
            });
            if (found == m_Weapons.end()) return Engine::Task::Completed();
            // Taken out before the event, so a listener finds the weapon gone and a nested Unequip
            // of it ends at the check above. The local entry keeps the asset alive through the
            // calls below.
            EquippedWeapon entry = std::move(*found);
            m_Weapons.erase(found);
            Engine::GameObject* instance = entry.Model.Get();
            EventUnequip.Invoke(entry.Asset, instance);
            if (entry.OwnsModel && instance) Engine::Object::Destroy(instance);
            return entry.Asset->RunOnUnequip(*m_Character, std::move(args));
        }
        catch (...)
        {
            return Engine::Task::FromException(std::current_exception());
        }
    }

    std::shared_ptr<IShield> Combat::GetShield() const
    {
        const Common::Args& args = OwnArgs();
        std::shared_ptr<IShield> chosen;
        for (const EquippedWeapon& entry : m_Weapons)
        {
            std::shared_ptr<IShield> shield = entry.Asset->GetShield(args);
            if (!shield) continue;
            // Strictly greater, so a tie stays with the weapon equipped first: priorities 1, 3, 3
            // choose the second weapon's shield.
            if (!chosen || shield->Priority() > chosen->Priority()) chosen = std::move(shield);
        }
        return chosen;
    }

    float Combat::MaximumDefense() const { return MaximumDefense(GetShield().get()); }

    float Combat::MaximumDefense(const IShield* shield) const
    {
        const float defense = shield ? shield->GetDefense(OwnArgs()) : 0.0f;
        // Not a number counts as none, so it never reaches the current defence.
        return defense > 0.0f ? defense : 0.0f;
    }

    void Combat::SetCurrentDefense(float value) { SetCurrentDefense(value, GetShield().get()); }

    void Combat::SetCurrentDefense(float value, const IShield* shield)
    {
        const float maximum = MaximumDefense(shield);
        // With a maximum of 30, 45 becomes 30 and -5 becomes 0; not a number fails both
        // comparisons and becomes 0. Without a shield the maximum is 0, so the defence drops to 0.
        const float clamped = value > maximum ? maximum : (value > 0.0f ? value : 0.0f);
        // Keeps the call made every frame from raising the event while the value stands still.
        if (clamped == m_CurrentDefense) return;
        m_CurrentDefense = clamped;
        EventDefenseChange.Invoke(clamped);
    }

    void Combat::UpdateDefense()
    {
        std::shared_ptr<IShield> shield = GetShield();
        float value = m_CurrentDefense;
        if (shield)
        {
            const Common::Args& args = OwnArgs();
            const float cooldown = shield->GetCooldown(args);
            // With a cooldown of 2 and the last blow at 10, recovery starts at 12; a rate of 5
            // over a frame of 0.02 seconds then adds 0.1.
            if (m_Character->Time() - m_LastBlowTime >= cooldown)
                value += shield->GetRecovery(args) * m_Character->DeltaTime();
        }
        // The shield asked for once per frame serves the clamp too.
        SetCurrentDefense(value, shield.get());
    }

    BlockResult Combat::Block(const DefenseInput& input, const Common::Args& hit, bool canBlock, bool canParry)
    {
        std::shared_ptr<IShield> shield = GetShield();
        if (!shield) return {nullptr, DefenseOutput::NO_BLOCK};

        const float now = m_Character->Time();
        // Stamped before the verdict is known, so even a blow the shield does not defend against
        // restarts the recovery cooldown.
        m_LastBlowTime = now;
        DefenseOutput output = shield->CanDefend(*m_Character, hit, input);
        // A block or parry the caller does not allow turns into a break: a Parry verdict with
        // canParry false is stamped and returned as Break, still with the shield.
        if ((output.Verdict == DefenseVerdict::Block && !canBlock) ||
            (output.Verdict == DefenseVerdict::Parry && !canParry))
        {
            output.Verdict = DefenseVerdict::Break;
            output.Blocked = false;
        }

        switch (output.Verdict)
        {
            case DefenseVerdict::None: return {nullptr, output};
            case DefenseVerdict::Block: m_LastBlockTime = now; break;
            case DefenseVerdict::Parry: m_LastParryTime = now; break;
            case DefenseVerdict::Break: m_LastBreakTime = now; break;
            default: throw Engine::ArgumentOutOfRange("verdict", "The shield answered an unknown defense verdict");
        }
        return {std::move(shield), output};
    }

    ReactionTiming Combat::PlayReaction(const HitReactionInput& input, const Common::Args& args,
                                        std::shared_ptr<IReaction> reaction)
    {
        // A reaction may play another (with a list of its own).
        auto lease = m_ReactionCandidates.Take();
        std::vector<std::shared_ptr<IReaction>>& candidates = *lease;
        // The order of the list is the priority: the reaction passed in, then the weapons' in
        // equip order, then the character's default. The first that can run is played, and if none
        // can, the timing returned is an empty one.
        if (reaction) candidates.push_back(std::move(reaction));
        for (const EquippedWeapon& entry : m_Weapons)
            if (entry.Asset->HitReaction()) candidates.push_back(entry.Asset->HitReaction());
        if (m_Character->DefaultReaction()) candidates.push_back(m_Character->DefaultReaction());

        for (std::shared_ptr<IReaction>& candidate : candidates)
        {
            if (!candidate->CanRun(*m_Character, args, input)) continue;
            ReactionTiming timing = candidate->Run(*m_Character, args, input);
            timing.Reaction = std::move(candidate);
            return timing;
        }
        return {};
    }

    void Combat::OnEnable()
    {
        // Set before the hooks run, so that AddStance enables a stance requested by one of them;
        // the loop below stops at the old count and would miss it.
        m_IsEnabled = true;
        // A stance requested by an enable hook is enabled as it is added, so only those here before.
        const size_t count = m_Stances.size();
        for (size_t i = 0; i < count; ++i) m_Stances[i]->OnEnable(*m_Character);
    }

    void Combat::OnDisable()
    {
        // Cleared first, so a stance added by a disable hook is not enabled.
        m_IsEnabled = false;
        const size_t count = m_Stances.size();
        for (size_t i = 0; i < count; ++i) m_Stances[i]->OnDisable(*m_Character);
    }

    void Combat::OnLateUpdate()
    {
        UpdateDefense();
        // By index: a stance's update may request another stance, which is then updated too.
        for (size_t i = 0; i < m_Stances.size(); ++i) m_Stances[i]->OnUpdate();
        m_Character->Invincibility().Update();
    }
}
