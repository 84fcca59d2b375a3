#pragma once

#include "Melee/Runtime/DataAssets/Shield.h"
#include "Melee/Runtime/Variables/MeleeValues.h"

#include "Framework/Combat/Shield.h"
#include "Framework/Common/Args.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetShield.h"
#include "Framework/Properties/VariableKinds.h"
#include "Framework/Variables/Fields.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Melee
{
    using VariableShield = Common::VariableAsset<ValueShield, Shield>;

    // A melee shield asset picked in the editor. Stored field: m_Shield (none). Label: its name, or
    // "(none)".
    class GetShieldMeleeInstance : public Common::PropertyTypeGetShield
    {
    public:
        GetShieldMeleeInstance() = default;
        explicit GetShieldMeleeInstance(std::shared_ptr<Shield> shield) : m_Shield(std::move(shield)) {}

        std::shared_ptr<Characters::IShield> Get(const Common::Args&) const override { return m_Shield; }
        std::string String() const override;
        void Serialize(Engine::Archive& ar) override { ar("m_Shield", m_Shield); }

        static Common::PropertyGetShield Create(std::shared_ptr<Shield> shield = nullptr);

    private:
        std::shared_ptr<Shield> m_Shield;
    };

    // The shield of a character's current weapon: the first of its equipped weapons, in their order
    // and of any kind, that reports a shield. None without a character or such a weapon. Stored field:
    // m_Character (the player). Label "Current Shield".
    class GetShieldMeleeCurrentWeapon : public Common::PropertyTypeGetShield
    {
    public:
        GetShieldMeleeCurrentWeapon();
        explicit GetShieldMeleeCurrentWeapon(Common::PropertyGetGameObject character) : m_Character(std::move(character)) {}

        std::shared_ptr<Characters::IShield> Get(const Common::Args& args) const override;
        std::string String() const override { return "Current Shield"; }
        void Serialize(Engine::Archive& ar) override { ar("m_Character", m_Character); }

        // Reads the player's current shield.
        static Common::PropertyGetShield Create();

    private:
        Common::PropertyGetGameObject m_Character;
    };

    // The shield in a variable of type "shield"; none when missing or of another class.
    using GetShieldLocalName = Common::TGetVariable<Common::PropertyTypeGetShield, Variables::FieldGetLocalName, VariableShield>;
    using GetShieldLocalList = Common::TGetVariable<Common::PropertyTypeGetShield, Variables::FieldGetLocalList, VariableShield>;
    using GetShieldGlobalName = Common::TGetVariable<Common::PropertyTypeGetShield, Variables::FieldGetGlobalName, VariableShield>;
    using GetShieldGlobalList = Common::TGetVariable<Common::PropertyTypeGetShield, Variables::FieldGetGlobalList, VariableShield>;
}
