/*
 * Drives one character through a timed list of melee commands and writes what follows into the
 * scene's records. Serialize loads and checks the list, OnEnable subscribes to the stance's input
 * events, and Start equips the weapon and takes the values that later changes are measured
 * against. Update then runs the commands that are due, while LateUpdate compares attack state,
 * defence times, guard and trails with what was last seen and writes a line where they differ.
 * Both halves share the guard flag: guard commands refresh it so that LateUpdate does not report
 * the driver's own doing again.
 */
#include "Apps/Arena/Lib/MeleeInputScript.h"

#include "Apps/Arena/Lib/TimelineCheck.h"

#include "Melee/Runtime/Classes/Combos/ComboTree.h"
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/Components/Striker.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Combat/Combat.h"
#include "Framework/Properties/AssetTypes.h"

#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <fmt/format.h>

namespace Arena
{
    namespace
    {
        namespace Melee = Veltrane::Runtime::Melee;
        namespace Characters = Veltrane::Runtime::Characters;
        namespace Common = Veltrane::Runtime::Common;

        std::string KeyName(Melee::MeleeKey key)
        {
            // An empty name falls back to the number, so a key of value 12 without a name reads
            // "12".
            const std::string_view name = Engine::EnumToString(key);
            return name.empty() ? std::to_string(static_cast<int32_t>(key)) : std::string(name);
        }

        std::string NameOf(const Engine::Asset* asset) { return asset ? Common::AssetName(asset) : "(none)"; }
    }

    void MeleeInputScript::Entry::Serialize(Engine::Archive& ar)
    {
        ar("m_Time", m_Time);
        ar("m_Key", m_Key);
        ar("m_Press", m_Press);
        ar("m_Skill", m_Skill);
    }

    MeleeInputScript::MeleeInputScript() = default;
    MeleeInputScript::~MeleeInputScript() = default;

    void MeleeInputScript::SetWeapon(std::shared_ptr<Melee::MeleeWeapon> weapon) { m_Weapon = std::move(weapon); }

    void MeleeInputScript::Serialize(Engine::Archive& ar)
    {
        ar("m_Weapon", m_Weapon);
        ar("m_Target", m_Target);
        ar("m_Timeline", m_Timeline);
        if (!ar.IsReading()) return;
        CheckTimeline(ar, "m_Timeline", m_Timeline, &Entry::m_Time, "presses", "m_Time");
        for (size_t i = 0; i < m_Timeline.size(); ++i)
        {
            // The index goes into the message, so a fault in the third command reads
            // "m_Timeline/2/m_Skill". The check covers lists that are read, not those given to
            // SetTimeline.
            const Entry& entry = m_Timeline[i];
            if (entry.m_Press == Press::Skill && !entry.m_Skill)
                ar.Fail(fmt::format("m_Timeline/{}/m_Skill: a \"Skill\" command names the skill it plays", i));
        }
    }

    Characters::Character* MeleeInputScript::GetCharacter() const
    {
        return GetGameObject().GetComponent<Characters::Character>();
    }

    // Looks the stance up afresh at each call instead of keeping a pointer; the result is null
    // when the object has no character, so callers must test it.
    Melee::MeleeStance* MeleeInputScript::GetStance() const
    {
        Characters::Character* character = GetCharacter();
        return character ? character->Combat().GetStance<Melee::MeleeStance>() : nullptr;
    }

    void MeleeInputScript::Record(const std::string& text) const
    {
        GetScene().Record("melee", fmt::format("{}: {}", GetGameObject().Name(), text));
    }

    void MeleeInputScript::OnEnable()
    {
        Characters::Character* character = GetCharacter();
        if (!character) return;
        Melee::MeleeStance& stance = character->Combat().RequestStance<Melee::MeleeStance>();
        // Both lambdas hold this, so the tokens are kept for OnDisable to end the subscriptions.
        m_ChargeToken =
            stance.EventInputCharge.Subscribe([this](Melee::MeleeKey key) { Record("consume charge " + KeyName(key)); });
        m_ExecuteToken =
            stance.EventInputExecute.Subscribe([this](Melee::MeleeKey key) { Record("consume execute " + KeyName(key)); });
    }

    void MeleeInputScript::OnDisable()
    {
        if (Melee::MeleeStance* stance = GetStance())
        {
            stance->EventInputCharge.Unsubscribe(m_ChargeToken);
            stance->EventInputExecute.Unsubscribe(m_ExecuteToken);
        }
    }

    void MeleeInputScript::Start()
    {
        Characters::Character* character = GetCharacter();
        if (!character) return;
        if (m_Target) character->Combat().Targets().SetPrimary(m_Target.Get());
        if (m_Weapon)
        {
            Record("equip " + Common::AssetName(m_Weapon.get()));
            character->Combat().Equip(m_Weapon, nullptr, Common::Args(&GetGameObject()));
            character->Combat().SetCurrentDefense(character->Combat().MaximumDefense());
        }
        // Read after equipping, so block, parry and break times set up to here count as already
        // seen and give no line.
        const Characters::Combat& combat = character->Combat();
        m_LastBlock = combat.LastBlockTime();
        m_LastParry = combat.LastParryTime();
        m_LastBreak = combat.LastBreakTime();
        // Gathered after equipping as well, so strikers placed under this object by then are
        // watched; ones added later are not, since the list is filled only here.
        std::vector<Melee::Striker*> strikers;
        GetGameObject().GetComponentsInChildren(strikers);
        for (Melee::Striker* striker : strikers) m_Trails.push_back({Engine::Ref<Melee::Striker>(striker)});
    }

    void MeleeInputScript::Run(const Entry& entry, Characters::Character& character, Melee::MeleeStance& stance)
    {
        switch (entry.m_Press)
        {
            case Press::Charge:
                // The line is written before the call, so a consume line raised within InputCharge
                // comes after its press.
                Record("press charge " + KeyName(entry.m_Key));
                stance.InputCharge(entry.m_Key);
                return;
            case Press::Execute:
                Record("press execute " + KeyName(entry.m_Key));
                stance.InputExecute(entry.m_Key);
                return;
            case Press::Guard:
                Record(character.Combat().Guard().Raise() ? "raise guard" : "cannot raise guard");
                // Takes the guard's real state whether or not the raise worked, so WatchDefence
                // sees no difference and leaves this command out of its report.
                m_Guard = character.Combat().Guard().IsRaised();
                return;
            case Press::Lower:
                Record(character.Combat().Guard().Lower() ? "lower guard" : "cannot lower guard");
                m_Guard = character.Combat().Guard().IsRaised();
                return;
            case Press::Skill:
                Record("play " + NameOf(entry.m_Skill.get()));
                stance.PlaySkill(m_Weapon, entry.m_Skill, m_Target.Get());
                return;
        }
        // Each named command returns from the switch, so only a value outside the enum, such as 9,
        // gets here; it leaves a line and the timeline goes on.
        Record(fmt::format("unknown command {}", static_cast<int32_t>(entry.m_Press)));
    }

    void MeleeInputScript::Update()
    {
        Characters::Character* character = GetCharacter();
        Melee::MeleeStance* stance = GetStance();
        // Without a character or stance m_Next stays put, so overdue commands wait and run
        // together in the first update that finds both.
        if (!character || !stance) return;
        const float now = character->Time();
        // By index: a command may run scene code that reaches this driver again.
        while (m_Next < m_Timeline.size() && m_Timeline[m_Next].m_Time <= now)
        {
            // The copy survives a replaced m_Timeline, and the index moves before the command
            // runs, so a nested call starts at the next one. With times 0.2, 0.5 and 0.9 and a
            // clock at 0.6, the first two run here and m_Next ends at 2.
            const Entry entry = m_Timeline[m_Next++];
            Run(entry, *character, *stance);
        }
    }

    // Turns the stance's state into one line of text, which LateUpdate compares with the last one.
    // Whatever goes into the text therefore decides what counts as a change: the skill line
    // carries the phase, so a new phase gets a line, while the charge line leaves it out.
    std::string MeleeInputScript::Describe(const Melee::MeleeStance& stance) const
    {
        const Melee::Attacks& attacks = stance.Attacks();
        const Melee::TAttackState* state = attacks.CurrentAttackState();
        const std::string phase(Engine::EnumToString(stance.CurrentPhase()));
        if (!state) return "no state";
        if (state == &attacks.StateNone()) return "idle";
        if (state == &attacks.StateReaction())
        {
            const auto* reaction = dynamic_cast<const Engine::Asset*>(attacks.ReactionAsset().get());
            // Without an asset the combat component chose the weapon's hit reaction.
            return reaction ? "reaction " + NameOf(reaction) : "hit reaction";
        }
        const Melee::Skill* skill = state->ComboSkill().get();
        if (state == &attacks.StateCharge())
        {
            const Melee::Skill* charged = state->ChargeSkill().get();
            return fmt::format("charge {} (item {})", NameOf(charged), attacks.ChargeId());
        }
        // A state not matched above ends up here, named by its combo skill, or "(none)" when it
        // has none.
        return fmt::format("skill {} (item {}), {}", NameOf(skill), attacks.ComboId(), phase);
    }

    void MeleeInputScript::WatchDefence(const Characters::Character& character)
    {
        const Characters::Combat& combat = character.Combat();
        const std::string attacker = m_Target ? m_Target->Name() : "the attacker";
        // A time that differs from the stored one means a new block, parry or break since the last
        // look; two blocks between two looks give one line. The name is that of m_Target, which
        // need not be the one who struck.
        if (combat.LastBlockTime() != m_LastBlock) Record("blocks " + attacker);
        if (combat.LastParryTime() != m_LastParry) Record("parries " + attacker);
        if (combat.LastBreakTime() != m_LastBreak) Record("guard broken by " + attacker);
        if (character.Combat().Guard().IsRaised() != m_Guard)
        {
            // A bool that differs can only have flipped, so inverting it matches the guard's state
            // just read.
            m_Guard = !m_Guard;
            Record(m_Guard ? "guard raised" : "guard lowered");
        }
        m_LastBlock = combat.LastBlockTime();
        m_LastParry = combat.LastParryTime();
        m_LastBreak = combat.LastBreakTime();
    }

    void MeleeInputScript::WatchTrails()
    {
        using State = Melee::Trail::State;
        for (TrailSeen& seen : m_Trails)
        {
            const Melee::Striker* striker = seen.Striker.Get();
            // A reference that yields null is passed over and its entry stays in the list.
            if (!striker) continue;
            const State state = striker->Trail().GetState();
            if (state != State::Inactive) ++seen.Draws;
            // Counting comes before this exit, so a trail that stays in one drawn state still adds
            // to Draws, while lines are written just on a change.
            if (state == seen.State) continue;
            const std::string& name = striker->GetGameObject().Name();
            switch (state)
            {
                case State::Running: Record(name + " trail drawn"); break;
                case State::Fading: Record(fmt::format("{} trail fading after {} frames", name, seen.Draws)); break;
                case State::Inactive: Record(fmt::format("{} trail gone after {} frames", name, seen.Draws)); break;
            }
            if (state == State::Running) seen.Draws = 0;
            seen.State = state;
        }
    }

    void MeleeInputScript::LateUpdate()
    {
        const Characters::Character* character = GetCharacter();
        const Melee::MeleeStance* stance = GetStance();
        if (!character || !stance) return;
        std::string state = Describe(*stance);
        // m_LastState starts empty and Describe gives no empty text, so the first state seen is
        // written too, even "idle".
        if (state != m_LastState)
        {
            Record(state);
            m_LastState = std::move(state);
        }
        WatchDefence(*character);
        WatchTrails();
    }
}
