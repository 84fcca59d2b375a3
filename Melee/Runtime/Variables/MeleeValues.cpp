/*
 * Enters the three melee value classes into two registries, so that variables can hold skills,
 * shields and melee weapons. RegisterMeleeValues makes one RegisterValue call per class, pairing
 * it with the asset class it holds.
 */
#include "Melee/Runtime/Variables/MeleeValues.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/Variables/TValue.h"
#include "Framework/Variables/ValueTypes.h"

#include <string>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        template <class TValueClass, class THeld>
        void RegisterValue(const std::string& name, const Common::CatalogueEntry& entry)
        {
            Common::RegisterNode<TValueClass, Variables::TValue>(name, entry);
            // The catalogue knows the value by its class name, this registry by its TYPE_ID, such
            // as "skill"; adding new values through this helper keeps the two entries together.
            Variables::ValueTypes::Register<TValueClass, THeld>(TValueClass::TYPE_ID, &TValueClass::Create);
        }
    }

    void RegisterMeleeValues()
    {
        using Common::ThemeColor;
        RegisterValue<ValueSkill, Skill>(
            "ValueSkill", {.Title = "Skill", .Category = "Melee/Skill", .Icon = {"IconMeleeSkill", ThemeColor::Green}});
        RegisterValue<ValueShield, Shield>(
            "ValueShield", {.Title = "Shield", .Category = "Melee/Shield", .Icon = {"IconShieldSolid", ThemeColor::Red}});
        RegisterValue<ValueMeleeWeapon, MeleeWeapon>(
            "ValueMeleeWeapon",
            {.Title = "Melee Weapon", .Category = "Melee/Melee Weapon", .Icon = {"IconMeleeSword", ThemeColor::Blue}});
    }
}
