#pragma once

#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/Variables/MeleeValues.h"

#include "Framework/Combat/Weapon.h"
#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetWeapon.h"
#include "Framework/Properties/VariableKinds.h"
#include "Framework/Variables/Fields.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Melee
{
    using VariableMeleeWeapon = Common::VariableAsset<ValueMeleeWeapon, MeleeWeapon>;

    // A melee weapon asset picked in the editor. Stored field: m_Weapon (none). Label: its name, or
    // "(none)".
    class GetWeaponMeleeInstance : public Common::PropertyTypeGetWeapon
    {
    public:
        GetWeaponMeleeInstance() = default;
        explicit GetWeaponMeleeInstance(std::shared_ptr<MeleeWeapon> weapon) : m_Weapon(std::move(weapon)) {}

        std::shared_ptr<Characters::TWeapon> Get(const Common::Args&) const override { return m_Weapon; }
        std::string String() const override;
        void Serialize(Engine::Archive& ar) override { ar("m_Weapon", m_Weapon); }

        // The melee instructions' default weapon property is Create() with no weapon.
        static Common::PropertyGetWeapon Create(std::shared_ptr<MeleeWeapon> weapon = nullptr);

    private:
        std::shared_ptr<MeleeWeapon> m_Weapon;
    };

    // A character's current melee weapon: the first of its equipped weapons, in their order, that is a
    // MeleeWeapon. None without a character or such a weapon. Stored field: m_Character (self).
    // Label "{character} Melee Weapon".
    class GetWeaponMeleeCharacter : public Common::PropertyTypeGetWeapon
    {
    public:
        GetWeaponMeleeCharacter();
        explicit GetWeaponMeleeCharacter(Common::PropertyGetGameObject character) : m_Character(std::move(character)) {}

        std::shared_ptr<Characters::TWeapon> Get(const Common::Args& args) const override;
        std::string String() const override { return m_Character.String() + " Melee Weapon"; }
        void Serialize(Engine::Archive& ar) override { ar("m_Character", m_Character); }

        // Reads the current melee weapon of self.
        static Common::PropertyGetWeapon Create();

    private:
        Common::PropertyGetGameObject m_Character;
    };

    // The melee weapon in a variable of type "melee-weapon"; none when missing or of another class.
    using GetMeleeWeaponLocalName =
        Common::TGetVariable<Common::PropertyTypeGetWeapon, Variables::FieldGetLocalName, VariableMeleeWeapon>;
    using GetMeleeWeaponLocalList =
        Common::TGetVariable<Common::PropertyTypeGetWeapon, Variables::FieldGetLocalList, VariableMeleeWeapon>;
    using GetMeleeWeaponGlobalName =
        Common::TGetVariable<Common::PropertyTypeGetWeapon, Variables::FieldGetGlobalName, VariableMeleeWeapon>;
    using GetMeleeWeaponGlobalList =
        Common::TGetVariable<Common::PropertyTypeGetWeapon, Variables::FieldGetGlobalList, VariableMeleeWeapon>;
}
