#pragma once

#include "Framework/Combat/Reaction.h"
#include "Framework/Combat/Shield.h"
#include "Framework/Common/Args.h"
#include "Framework/Common/Catalogue.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/VisualScripting/InstructionList.h"

#include "Engine/Core/IdString.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Serialization/Asset.h"
#include "Engine/Tasks/Task.h"

#include <memory>
#include <string>

namespace Engine
{
    class Archive;
}

namespace Veltrane::Runtime::Characters
{
    class Character;

    // The run-time value a weapon keeps while it is equipped (ammunition, charges...). The combat
    // component makes one at equip (TWeapon::CreateMunition) and drops it at unequip.
    class TMunition
    {
    public:
        virtual ~TMunition() = default;
        virtual std::unique_ptr<TMunition> Clone() const = 0;
        virtual std::string ToString() const = 0;
    };

    // The prop a weapon shows when it is equipped without a given model: a template object of the
    // scene, copied with its hierarchy and components and hung under a bone of the character. What
    // is put on the template (strikers, say) comes with the copy, which gameplay finds as the
    // weapon's equipped model.
    //
    // Stored fields: m_Prop (the scene path of the template object, "Templates/Sword"; empty: the
    // weapon has no prop), m_Bone (the name of the object in the character's hierarchy to hang the
    // copy under, searched depth first; empty or not found: the character's own object),
    // m_Position and m_Rotation (the copy's local offset, Euler degrees).
    struct WeaponModel
    {
        std::string m_Prop;
        std::string m_Bone;
        Engine::Vector3 m_Position{0.0f};
        Engine::Vector3 m_Rotation{0.0f};

        void Serialize(Engine::Archive& ar);
    };

    // The framework's weapon asset base. Combat modules derive their weapon kinds from it and answer
    // the hooks they need.
    //
    // Stored fields, in order: m_Id (identifier text), m_Title and m_Description (texts), m_Icon
    // (sprite or none), m_Color (colour, white), m_Model (WeaponModel), m_HitReaction and
    // m_ParriedReaction (reactions or none), m_OnEquip, m_OnUnequip and m_OnDodge (instruction lists).
    //
    // Two weapons are the same weapon when they are the same asset, or when both have an identifier
    // and the identifiers are equal; the combat component equips one weapon at most once.
    class TWeapon : public Engine::Asset
    {
    public:
        // m_Id, or the asset's path when m_Id is empty (empty for a weapon made in code).
        Engine::IdString Id() const;
        static bool IsSame(const TWeapon& a, const TWeapon& b);

        std::string GetName(const Common::Args& args) const;
        std::string GetDescription(const Common::Args& args) const;
        std::shared_ptr<Common::Sprite> GetSprite(const Common::Args& args) const;
        Engine::Color GetColor(const Common::Args& args) const;

        const WeaponModel& Model() const { return m_Model; }
        const std::shared_ptr<TReaction>& HitReaction() const { return m_HitReaction; }
        const std::shared_ptr<TReaction>& ParriedReaction() const { return m_ParriedReaction; }
        const VisualScripting::InstructionList& OnEquip() const { return m_OnEquip; }
        const VisualScripting::InstructionList& OnUnequip() const { return m_OnUnequip; }
        const VisualScripting::InstructionList& OnDodge() const { return m_OnDodge; }

        void SetId(Engine::IdString id) { m_Id = std::move(id); }
        void SetTitle(std::string title) { m_Title = std::move(title); }
        void SetModel(WeaponModel model) { m_Model = std::move(model); }
        void SetHitReaction(std::shared_ptr<TReaction> reaction) { m_HitReaction = std::move(reaction); }
        void SetParriedReaction(std::shared_ptr<TReaction> reaction) { m_ParriedReaction = std::move(reaction); }
        VisualScripting::InstructionList& MutableOnEquip() { return m_OnEquip; }
        VisualScripting::InstructionList& MutableOnUnequip() { return m_OnUnequip; }
        VisualScripting::InstructionList& MutableOnDodge() { return m_OnDodge; }

        // Hooks, in slot order.

        // The icon the editor shows the weapon with; none by default.
        virtual Common::IconRef EditorIcon() const { return {}; }
        // The shield this weapon brings, or none.
        virtual std::shared_ptr<IShield> GetShield(const Common::Args& args) const;
        // Each runs the matching instruction list with `args` and answers its task.
        virtual Engine::Task RunOnEquip(Character& character, Common::Args args);
        virtual Engine::Task RunOnUnequip(Character& character, Common::Args args);
        // None by default.
        virtual std::shared_ptr<TMunition> CreateMunition() const;
        virtual Engine::Task RunOnDodge(Character& character, Common::Args args);
        // Copies the template of m_Model onto the character and answers the copy, active, woken under
        // its bone. Null when m_Prop is empty, and when no object has that path in the character's
        // scene (logged as an error naming the weapon and the field).
        virtual Engine::GameObject* CreateModel(Character& character) const;

        void Serialize(Engine::Archive& ar) override;

    protected:
        TWeapon() = default;

    private:
        Engine::IdString m_Id;
        std::string m_Title;
        std::string m_Description;
        std::shared_ptr<Common::Sprite> m_Icon;
        Engine::Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
        WeaponModel m_Model;
        std::shared_ptr<TReaction> m_HitReaction;
        std::shared_ptr<TReaction> m_ParriedReaction;
        VisualScripting::InstructionList m_OnEquip;
        VisualScripting::InstructionList m_OnUnequip;
        VisualScripting::InstructionList m_OnDodge;
    };

    // One entry of a character's equipped weapons.
    struct EquippedWeapon
    {
        std::shared_ptr<TWeapon> Asset;
        std::shared_ptr<TMunition> Munition;
        // The given model instance, or the prop made for it; null for none (or once destroyed).
        Engine::Ref<Engine::GameObject> Model;
        // Whether the combat component made the model, and so destroys it at unequip.
        bool OwnsModel = false;
    };
}
