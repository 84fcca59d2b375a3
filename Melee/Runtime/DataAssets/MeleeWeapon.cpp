/*
 * Ties a melee weapon to its holder's animation: equipping puts the weapon's state on a layer,
 * unequipping stops that layer, and in both cases the framework's own run follows. The layer is
 * resolved anew in each of the two, so the property has to give the same number for the stop to
 * reach the state that was set.
 */
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"

#include "Melee/Runtime/Classes/Munition/MeleeMunition.h"
#include "Melee/Runtime/Classes/Utilities/ComboSelector.h"
#include "Melee/Runtime/DataAssets/Shield.h"

#include "Framework/Characters/Character.h"

#include "Engine/Core/Numeric.h"
#include "Engine/Serialization/Archive.h"

#include <exception>
#include <utility>

namespace Veltrane::Runtime::Melee
{
    MeleeWeapon::MeleeWeapon() : m_Layer(5.0), m_Combos(std::make_unique<ComboSelector>()) {}

    // Defined here because the header only forward-declares ComboSelector, and destroying a
    // unique_ptr needs the complete type.
    MeleeWeapon::~MeleeWeapon() = default;

    // The property is resolved on every call; a value of 5.9 gives layer 5.
    int32_t MeleeWeapon::GetLayer(const Common::Args& args) const { return Engine::SaturateToInt32(m_Layer.Get(args)); }

    const ComboTree* MeleeWeapon::Combo() const { return m_Combos->Get(); }

    Common::IconRef MeleeWeapon::EditorIcon() const { return {"IconMeleeSword", Common::ThemeColor::Yellow}; }

    std::shared_ptr<Characters::IShield> MeleeWeapon::GetShield(const Common::Args&) const { return m_Shield; }

    Engine::Task MeleeWeapon::RunOnEquip(Characters::Character& character, Common::Args args)
    {
        // This is no coroutine, so a throw would reach the caller directly; the catch turns it
        // into a failed task instead.
        try
        {
            if (m_State.IsValid(&character))
            {
                Characters::StateSettings settings;
                settings.Delay = 0.0f;
                settings.Speed = 1.0f;
                settings.Weight = 1.0f;
                settings.TransitionIn = TRANSITION;
                // The fade out is given by the Stop call in RunOnUnequip.
                settings.TransitionOut = 0.0f;
                character.States().SetState(m_State, GetLayer(args), Characters::BlendMode::Blend, settings);
            }
            // The base's task completes after the weapon's own instructions, and so does this one.
            return TWeapon::RunOnEquip(character, std::move(args));
        }
        catch (...)
        {
            return Engine::Task::FromException(std::current_exception());
        }
    }

    Engine::Task MeleeWeapon::RunOnUnequip(Characters::Character& character, Common::Args args)
    {
        try
        {
            // The layer is resolved before args is moved into the base call.
            if (m_State.IsValid(&character)) character.States().Stop(GetLayer(args), 0.0f, TRANSITION);
            return TWeapon::RunOnUnequip(character, std::move(args));
        }
        catch (...)
        {
            return Engine::Task::FromException(std::current_exception());
        }
    }

    std::shared_ptr<Characters::TMunition> MeleeWeapon::CreateMunition() const { return std::make_shared<MeleeMunition>(); }

    void MeleeWeapon::Serialize(Engine::Archive& ar)
    {
        TWeapon::Serialize(ar);
        ar("m_Shield", m_Shield);
        ar("m_State", m_State);
        ar("m_Layer", m_Layer);
        // Written through the pointer, which the constructor fills and no setter replaces.
        ar("m_Combos", *m_Combos);
    }
}
