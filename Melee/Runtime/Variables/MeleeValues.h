#pragma once

#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Shield.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Variables/Values.h"

#include "Engine/Core/IdString.h"

namespace Veltrane::Runtime::Melee
{
    // Variable values holding a reference to a melee asset, so that local and global name and list
    // variables can keep skills, shields and melee weapons. A value shares the asset, never copies it;
    // anything that is not of the held class (or derived from it) is stored as none. Text: the asset's
    // name, or "(none)". Stored field: m_Value.

    class ValueSkill : public Variables::TValueAsset<ValueSkill, Skill>
    {
    public:
        inline static const Engine::IdString TYPE_ID{"skill"};
        using TValueAsset::TValueAsset;
    };

    class ValueShield : public Variables::TValueAsset<ValueShield, Shield>
    {
    public:
        inline static const Engine::IdString TYPE_ID{"shield"};
        using TValueAsset::TValueAsset;
    };

    class ValueMeleeWeapon : public Variables::TValueAsset<ValueMeleeWeapon, MeleeWeapon>
    {
    public:
        inline static const Engine::IdString TYPE_ID{"melee-weapon"};
        using TValueAsset::TValueAsset;
    };

    // Registers the three value types (catalogue and type identifiers). Call before the first scene or
    // variable loads; calling it again is harmless.
    void RegisterMeleeValues();
}
