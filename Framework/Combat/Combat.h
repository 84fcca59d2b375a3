#pragma once

#include "Framework/Combat/CombatRecords.h"
#include "Framework/Combat/Guard.h"
#include "Framework/Combat/Poise.h"
#include "Framework/Combat/Reaction.h"
#include "Framework/Combat/Shield.h"
#include "Framework/Combat/Stance.h"
#include "Framework/Combat/Targets.h"
#include "Framework/Combat/Weapon.h"
#include "Framework/Common/Args.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/IdString.h"
#include "Engine/Core/ScratchLists.h"
#include "Engine/Events/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Tasks/Task.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Characters
{
    class Character;

    // What a block decision answers: the shield that judged the blow (null when none did, or when the
    // verdict is none) and its answer.
    struct BlockResult
    {
        std::shared_ptr<IShield> Shield;
        DefenseOutput Output;
    };

    // Framework/Characters and Framework/Combat share one namespace, Veltrane::Runtime::Characters:
    // a character and its combat state are one unit, and each refers to the other throughout.
    //
    // A character's combat state: its stances, targets, equipped weapons, guard and shield, defence,
    // poise and hit reactions. Every character owns one for its whole life.
    //
    // The combat update runs once per late frame from the character: it recomputes the defence, then
    // calls the update of every stance the character holds (all of them, in the order they were
    // created), then advances the character's invincibility window.
    //
    // Times (last blow, block, parry, break) are on the character's clock; RESET_TIME stands for
    // "never" and is what a reset writes.
    class Combat
    {
    public:
        static constexpr float RESET_TIME = -999.0f;

        explicit Combat(Character& character) : m_Character(&character), m_Guard(character) {}
        Combat(const Combat&) = delete;
        Combat& operator=(const Combat&) = delete;

        Character& GetCharacter() const { return *m_Character; }

        // Stances.

        // The stance of kind T (keyed by T::ID): made on the first request, enabled at once when the
        // character is enabled (else at its next enable), and kept for the character's life. A stance
        // of another class under the same identifier is an Engine::InvalidOperation.
        template <class T>
            requires std::derived_from<T, TStance>
        T& RequestStance();
        // The stance of kind T if it was requested before, else null; never makes one.
        template <class T>
            requires std::derived_from<T, TStance>
        T* GetStance() const;
        TStance* GetStance(const Engine::IdString& id) const;
        size_t StanceCount() const { return m_Stances.size(); }

        // Targets.

        CombatTargets& Targets() { return m_Targets; }
        const CombatTargets& Targets() const { return m_Targets; }

        // Weapons.

        // In the order they were equipped.
        const std::vector<EquippedWeapon>& Weapons() const { return m_Weapons; }
        bool IsEquipped(const TWeapon* weapon) const { return GetEquipped(weapon) != nullptr; }
        // The entry of the weapon (compared as TWeapon::IsSame does), or null.
        const EquippedWeapon* GetEquipped(const TWeapon* weapon) const;
        Engine::GameObject* GetModel(const TWeapon* weapon) const;

        // Equips the weapon with `model` as its equipped model (null: the weapon makes its own prop,
        // if it has one), making its munition; raises EventEquip with the weapon and its model once
        // the weapon is in the list, then runs the weapon's on-equip hook with `args`. Answers that
        // run's task. A null weapon or one already equipped changes nothing, raises nothing and
        // answers a completed task. An error in the weapon's hooks faults the answer.
        Engine::Task Equip(std::shared_ptr<TWeapon> weapon, Engine::GameObject* model, Common::Args args);
        // Removes the weapon and its munition, raises EventUnequip with the weapon and its model,
        // destroys the model when the equip made it, then runs the on-unequip hook and answers its
        // task. A weapon not equipped changes nothing and answers a completed task.
        Engine::Task Unequip(std::shared_ptr<TWeapon> weapon, Common::Args args);

        Engine::Event<const std::shared_ptr<TWeapon>&, Engine::GameObject*> EventEquip;
        Engine::Event<const std::shared_ptr<TWeapon>&, Engine::GameObject*> EventUnequip;

        // Shield and defence.

        // The shield in use: among the shields of the equipped weapons, in their order, a later one
        // replaces the choice only with a strictly higher priority. Null without one.
        std::shared_ptr<IShield> GetShield() const;

        float CurrentDefense() const { return m_CurrentDefense; }
        // The shield's defence (with the character's own context), 0 without a shield.
        float MaximumDefense() const;
        // Clamped to [0, MaximumDefense()]; raises EventDefenseChange with the new value when it changed.
        void SetCurrentDefense(float value);
        Engine::Event<float> EventDefenseChange;

        Characters::Guard& Guard() { return m_Guard; }
        const Characters::Guard& Guard() const { return m_Guard; }

        // The block decision for one blow: `hit` is the hit's context (self the attacker, target this
        // character); a block that `canBlock` refuses or a parry that `canParry` refuses becomes a
        // break (not blocked). With a shield in use it stamps the last blow first, and then the last
        // block, parry or break by the verdict. Without a shield it answers the no-block output and
        // stamps nothing. The shield is named unless the verdict is none. A verdict outside the four is
        // an Engine::ArgumentOutOfRange.
        BlockResult Block(const DefenseInput& input, const Common::Args& hit, bool canBlock, bool canParry);

        float LastBlowTime() const { return m_LastBlowTime; }
        float LastBlockTime() const { return m_LastBlockTime; }
        float LastParryTime() const { return m_LastParryTime; }
        float LastBreakTime() const { return m_LastBreakTime; }
        void ResetBlockTime() { m_LastBlockTime = RESET_TIME; }
        void ResetParryTime() { m_LastParryTime = RESET_TIME; }
        void ResetBreakTime() { m_LastBreakTime = RESET_TIME; }

        // Poise and reactions.

        Characters::Poise& Poise() { return m_Poise; }
        const Characters::Poise& Poise() const { return m_Poise; }

        // Plays the first reaction that can run among `reaction` (when given), the hit reactions of
        // the equipped weapons in their order, and the character's default reaction; answers its
        // timing with Reaction set, or the default timing with none when nothing can run.
        ReactionTiming PlayReaction(const HitReactionInput& input, const Common::Args& args,
                                    std::shared_ptr<IReaction> reaction = nullptr);

        // Called by the character.
        void OnEnable();
        void OnDisable();
        void OnLateUpdate();

    private:
        void AddStance(std::unique_ptr<TStance> stance);
        void UpdateDefense();
        float MaximumDefense(const IShield* shield) const;
        void SetCurrentDefense(float value, const IShield* shield);
        // Self and target the character's own object.
        const Common::Args& OwnArgs() const;
        [[noreturn]] static void FailStanceClass(const Engine::IdString& id);

        // The owner; the combat state lives and dies inside it.
        Character* m_Character;
        bool m_IsEnabled = false;
        std::vector<std::unique_ptr<TStance>> m_Stances;
        CombatTargets m_Targets;
        std::vector<EquippedWeapon> m_Weapons;
        Engine::ScratchLists<std::shared_ptr<IReaction>> m_ReactionCandidates;
        Characters::Guard m_Guard;
        Characters::Poise m_Poise;
        float m_CurrentDefense = 0.0f;
        float m_LastBlowTime = RESET_TIME;
        float m_LastBlockTime = RESET_TIME;
        float m_LastParryTime = RESET_TIME;
        float m_LastBreakTime = RESET_TIME;
        mutable std::optional<Common::Args> m_OwnArgs;
    };

    template <class T>
        requires std::derived_from<T, TStance>
    T& Combat::RequestStance()
    {
        if (TStance* found = GetStance(T::ID))
        {
            if (T* typed = dynamic_cast<T*>(found)) return *typed;
            FailStanceClass(T::ID);
        }
        auto stance = std::make_unique<T>();
        T& result = *stance;
        AddStance(std::move(stance));
        return result;
    }

    template <class T>
        requires std::derived_from<T, TStance>
    T* Combat::GetStance() const
    {
        return dynamic_cast<T*>(GetStance(T::ID));
    }
}
