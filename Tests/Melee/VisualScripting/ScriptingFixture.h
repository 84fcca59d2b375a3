#pragma once

#include "Tests/Melee/Stance/StanceFixture.h"

#include "Melee/Runtime/Properties/GetWeaponMelee.h"
#include "Melee/Runtime/RegisterMelee.h"

#include "Framework/Combat/Weapon.h"

#include <memory>
#include <string>

namespace Veltrane::Runtime::Melee::StanceTesting
{
    // A weapon that is not a melee weapon.
    class PlainWeapon : public Characters::TWeapon
    {
    };

    // Answers a fixed weapon of any kind.
    class GetWeaponFixed : public Common::PropertyTypeGetWeapon
    {
    public:
        explicit GetWeaponFixed(std::shared_ptr<Characters::TWeapon> weapon) : m_Weapon(std::move(weapon)) {}
        std::shared_ptr<Characters::TWeapon> Get(const Common::Args&) const override { return m_Weapon; }
        std::string String() const override { return "Fixed"; }

    private:
        std::shared_ptr<Characters::TWeapon> m_Weapon;
    };

    // A scene with a character tagged as the player, for the melee scripting nodes.
    class MeleeScriptingFixture : public StanceFixture
    {
    protected:
        // Stored nodes name their kinds, which every test reads through the registry.
        MeleeScriptingFixture() { RegisterMelee(); }

        Characters::Character& MakePlayer()
        {
            Characters::Character& hero = MakeCharacter("Hero");
            hero.GetGameObject().SetTag("Player");
            return hero;
        }
        Common::Args HeroArgs(Characters::Character& hero) { return Common::Args(&hero.GetGameObject()); }
    };
}
