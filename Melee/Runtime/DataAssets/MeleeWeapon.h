#pragma once

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Combat/Shield.h"
#include "Framework/Combat/Weapon.h"
#include "Framework/Common/Args.h"
#include "Framework/Common/Catalogue.h"
#include "Framework/Properties/PropertyGetDecimal.h"

#include "Engine/Tasks/Task.h"

#include <cstdint>
#include <memory>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Melee
{
    class ComboSelector;
    class ComboTree;
    class Shield;

    // A weapon for melee combat: the framework's weapon plus the animation state the character holds
    // while it is equipped, that state's layer, where its combo tree comes from, and the shield it
    // brings.
    //
    // Stored fields: those of the weapon base, then m_Shield (none), m_State (state reference, nothing
    // chosen), m_Layer (number property, constant 5, truncated to an integer), m_Combos (ComboSelector).
    class MeleeWeapon : public Characters::TWeapon
    {
    public:
        // Fade of the weapon's state at equip and unequip, seconds.
        static constexpr float TRANSITION = 0.25f;

        MeleeWeapon();
        ~MeleeWeapon() override;

        const std::shared_ptr<Melee::Shield>& MeleeShield() const { return m_Shield; }
        const Characters::StateReference& State() const { return m_State; }
        // m_Layer resolved with `args`, truncated toward zero.
        int32_t GetLayer(const Common::Args& args) const;
        const ComboSelector& Combos() const { return *m_Combos; }
        ComboSelector& MutableCombos() { return *m_Combos; }
        // The tree m_Combos selects, or null.
        const ComboTree* Combo() const;

        void SetShield(std::shared_ptr<Melee::Shield> shield) { m_Shield = std::move(shield); }
        void SetState(Characters::StateReference state) { m_State = std::move(state); }
        void SetLayer(Common::PropertyGetDecimal layer) { m_Layer = std::move(layer); }

        // Hooks of the weapon base, in slot order.
        Common::IconRef EditorIcon() const override;
        std::shared_ptr<Characters::IShield> GetShield(const Common::Args& args) const override;
        // Sets the weapon's state (when it is valid for the character), then answers the base's own
        // on-equip run.
        Engine::Task RunOnEquip(Characters::Character& character, Common::Args args) override;
        // Stops the state's layer (when the state is valid), then answers the base's on-unequip run.
        Engine::Task RunOnUnequip(Characters::Character& character, Common::Args args) override;
        std::shared_ptr<Characters::TMunition> CreateMunition() const override;

        void Serialize(Engine::Archive& ar) override;

    private:
        std::shared_ptr<Melee::Shield> m_Shield;
        Characters::StateReference m_State;
        Common::PropertyGetDecimal m_Layer;
        // Held apart so that this header does not need the combo classes.
        std::unique_ptr<ComboSelector> m_Combos;
    };
}
