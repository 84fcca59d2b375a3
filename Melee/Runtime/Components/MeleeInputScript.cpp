/*
 * Plays a timed list of key presses into a character's melee stance and logs the outcome. OnEnable
 * subscribes to the stance's consume events, Start sets the target and equips the weapon, Update
 * makes the presses that are due, and LateUpdate logs the state when its description changes.
 * Character and stance are looked up on each call instead of cached, and each step does nothing
 * when what it needs is absent.
 */
#include "Melee/Runtime/Components/MeleeInputScript.h"

#include "Melee/Runtime/Classes/Combos/ComboTree.h"
#include "Melee/Runtime/Classes/Stance/MeleeStance.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Properties/AssetTypes.h"

#include "Engine/Scene/RefSerialization.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"

#include <fmt/format.h>

#include <cmath>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        std::string KeyName(MeleeKey key)
        {
            // A key without a name is logged as its number, so the record still tells which key it
            // was.
            const std::string_view name = Engine::EnumToString(key);
            return name.empty() ? std::to_string(static_cast<int32_t>(key)) : std::string(name);
        }
    }

    void MeleeInputScript::Entry::Serialize(Engine::Archive& ar)
    {
        ar("m_Time", m_Time);
        ar("m_Key", m_Key);
        ar("m_Press", m_Press);
    }

    MeleeInputScript::MeleeInputScript() = default;
    MeleeInputScript::~MeleeInputScript() = default;

    void MeleeInputScript::SetWeapon(std::shared_ptr<MeleeWeapon> weapon) { m_Weapon = std::move(weapon); }

    void MeleeInputScript::Serialize(Engine::Archive& ar)
    {
        ar("m_Weapon", m_Weapon);
        ar("m_Target", m_Target);
        ar("m_Timeline", m_Timeline);
        // The checks below apply to loaded data only; writing stops here.
        if (!ar.IsReading()) return;
        for (size_t i = 0; i < m_Timeline.size(); ++i)
        {
            const float time = m_Timeline[i].m_Time;
            // Written as a negated >= so that NaN is refused along with negative times; a plain <
            // 0 would let it through.
            if (!(time >= 0.0f)) ar.Fail(fmt::format("m_Timeline/{}/m_Time: a press time is 0 or more, got {}", i, time));
            // Equal times pass, and such presses are made in list order. Update depends on this
            // order because it stops at the first press that is not yet due.
            if (i > 0 && time < m_Timeline[i - 1].m_Time)
                ar.Fail(fmt::format("m_Timeline/{}/m_Time: presses are listed in order of time, but {} comes after {}", i,
                                    time, m_Timeline[i - 1].m_Time));
        }
    }

    Characters::Character* MeleeInputScript::GetCharacter() const
    {
        return GetGameObject().GetComponent<Characters::Character>();
    }

    MeleeStance* MeleeInputScript::GetStance() const
    {
        Characters::Character* character = GetCharacter();
        return character ? character->Combat().GetStance<MeleeStance>() : nullptr;
    }

    void MeleeInputScript::Record(const std::string& text) const
    {
        GetScene().Record("melee", fmt::format("{}: {}", GetGameObject().Name(), text));
    }

    void MeleeInputScript::OnEnable()
    {
        Characters::Character* character = GetCharacter();
        if (!character) return;
        // Uses RequestStance, whereas the other methods use GetStance and accept null.
        MeleeStance& stance = character->Combat().RequestStance<MeleeStance>();
        // Both handlers capture this, so their tokens are kept for OnDisable to unsubscribe before
        // the component goes away.
        m_ChargeToken = stance.EventInputCharge.Subscribe([this](MeleeKey key) { Record("consume charge " + KeyName(key)); });
        m_ExecuteToken =
            stance.EventInputExecute.Subscribe([this](MeleeKey key) { Record("consume execute " + KeyName(key)); });
    }

    void MeleeInputScript::OnDisable()
    {
        if (MeleeStance* stance = GetStance())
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
        }
    }

    void MeleeInputScript::Update()
    {
        Characters::Character* character = GetCharacter();
        MeleeStance* stance = GetStance();
        if (!character || !stance) return;
        const float now = character->Time();
        // One update makes all the presses that are due: with times 0.2, 0.5 and 0.9 and a clock
        // at 0.6, the first two are made and m_Next stays at 2. m_Next is not reset on disable, so
        // enabling again continues the timeline instead of replaying it.
        for (; m_Next < m_Timeline.size() && m_Timeline[m_Next].m_Time <= now; ++m_Next)
        {
            const Entry& entry = m_Timeline[m_Next];
            if (entry.m_Press == Press::Charge)
            {
                // Recorded before the call, so that the press comes ahead of any consume record
                // the stance raises while handling it.
                Record("press charge " + KeyName(entry.m_Key));
                stance->InputCharge(entry.m_Key);
            }
            else
            {
                Record("press execute " + KeyName(entry.m_Key));
                stance->InputExecute(entry.m_Key);
            }
        }
    }

    // Builds the text that LateUpdate compares, so whatever is included here decides what counts
    // as a change. The phase appears only in the skill text; a phase change while idle, reacting
    // or charging writes no record.
    std::string MeleeInputScript::Describe(const MeleeStance& stance) const
    {
        const Attacks& attacks = stance.Attacks();
        const TAttackState* state = attacks.CurrentAttackState();
        const std::string phase(Engine::EnumToString(stance.CurrentPhase()));
        if (!state) return "no state";
        // States are recognised by address against the ones the Attacks object owns. Whatever is
        // not none, reaction or charge is described as a running skill.
        if (state == &attacks.StateNone()) return "idle";
        if (state == &attacks.StateReaction()) return "reaction";
        const Skill* skill = state->ComboSkill().get();
        if (state == &attacks.StateCharge())
        {
            const Skill* charged = state->ChargeSkill().get();
            return fmt::format("charge {} (item {})", charged ? Common::AssetName(charged) : "(none)", attacks.ChargeId());
        }
        return fmt::format("skill {} (item {}), {}", skill ? Common::AssetName(skill) : "(none)", attacks.ComboId(), phase);
    }

    void MeleeInputScript::LateUpdate()
    {
        const MeleeStance* stance = GetStance();
        if (!stance) return;
        std::string state = Describe(*stance);
        // m_LastState starts empty and Describe never returns an empty text, so the first late
        // update with a stance always writes a record.
        if (state == m_LastState) return;
        Record(state);
        m_LastState = std::move(state);
    }
}
