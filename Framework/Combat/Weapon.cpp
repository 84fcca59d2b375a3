/*
 * Gives weapon assets their identity, default hooks and prop. Identity comes from the stored
 * identifier or, without one, the asset path, and decides whether two assets count as one weapon.
 * The equip, unequip and dodge hooks hand their arguments to the matching instruction list and
 * return its task. CreateModel clones a template from the character's scene, attaches it and only
 * then activates it.
 */
#include "Framework/Combat/Weapon.h"

#include "Framework/Characters/Character.h"

#include "Framework/Services/ObjectClone.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Serialization/Archive.h"

namespace Veltrane::Runtime::Characters
{
    namespace
    {
        // Depth first, starting with the node itself, so of several objects sharing a name the
        // first in child order wins, and a match on the root ends the search at once.
        Engine::GameObject* FindBone(Engine::GameObject& node, const std::string& name)
        {
            if (node.Name() == name) return &node;
            for (size_t i = 0; i < node.ChildCount(); ++i)
                if (Engine::GameObject* found = FindBone(*node.GetChild(i), name)) return found;
            return nullptr;
        }
    }

    void WeaponModel::Serialize(Engine::Archive& ar)
    {
        ar("m_Prop", m_Prop);
        ar("m_Bone", m_Bone);
        ar("m_Position", m_Position);
        ar("m_Rotation", m_Rotation);
    }

    // Without m_Id the identity follows the asset's path, so moving the asset changes it.
    Engine::IdString TWeapon::Id() const { return m_Id.IsEmpty() ? Engine::IdString(Path()) : m_Id; }

    bool TWeapon::IsSame(const TWeapon& a, const TWeapon& b)
    {
        if (&a == &b) return true;
        const Engine::IdString idA = a.Id();
        // Empty identifiers never match. Two weapons made in code without m_Id both answer an
        // empty one, and would otherwise pass for the same weapon.
        return !idA.IsEmpty() && !b.Id().IsEmpty() && idA == b.Id();
    }

    std::string TWeapon::GetName(const Common::Args&) const { return m_Title; }
    std::string TWeapon::GetDescription(const Common::Args&) const { return m_Description; }
    std::shared_ptr<Common::Sprite> TWeapon::GetSprite(const Common::Args&) const { return m_Icon; }
    Engine::Color TWeapon::GetColor(const Common::Args&) const { return m_Color; }

    std::shared_ptr<IShield> TWeapon::GetShield(const Common::Args&) const { return nullptr; }

    Engine::Task TWeapon::RunOnEquip(Character&, Common::Args args)
    {
        return m_OnEquip.Run(std::move(args), VisualScripting::RunnerConfig::Named("On Equip"));
    }

    Engine::Task TWeapon::RunOnUnequip(Character&, Common::Args args)
    {
        return m_OnUnequip.Run(std::move(args), VisualScripting::RunnerConfig::Named("On Unequip"));
    }

    std::shared_ptr<TMunition> TWeapon::CreateMunition() const { return nullptr; }

    Engine::Task TWeapon::RunOnDodge(Character&, Common::Args args)
    {
        return m_OnDodge.Run(std::move(args), VisualScripting::RunnerConfig::Named("On Dodge"));
    }

    Engine::GameObject* TWeapon::CreateModel(Character& character) const
    {
        if (m_Model.m_Prop.empty()) return nullptr;
        Engine::GameObject& root = character.GetGameObject();
        const Engine::GameObject* source = root.GetScene().Find(m_Model.m_Prop);
        if (!source)
        {
            // The log names the weapon by path, else by title, else by identifier, so one made in
            // code can still be traced.
            const std::string name = Path().empty() ? (m_Title.empty() ? Id().String() : m_Title) : Path();
            Engine::Log::Error("Weapon '" + name + "' (m_Model/m_Prop): no object '" + m_Model.m_Prop +
                               "' in the scene to copy; it is equipped without a prop");
            return nullptr;
        }
        // Copied asleep and woken only once it hangs on the character, so that what it carries
        // finds the character among its ancestors when it awakes.
        Engine::GameObject& prop = Common::CloneObject(*source, false);
        Engine::GameObject* bone = m_Model.m_Bone.empty() ? nullptr : FindBone(root, m_Model.m_Bone);
        // An unknown bone name is not reported; the prop then hangs on the character's root. The
        // offsets are set after parenting because they are relative to that parent.
        prop.SetParent(bone ? bone : &root, false);
        prop.GetTransform().SetLocalPosition(m_Model.m_Position);
        prop.GetTransform().SetLocalRotation(Engine::Math::Euler(m_Model.m_Rotation));
        prop.SetActive(true);
        return &prop;
    }

    // Only the asset's settings are stored; munition and the live model belong to each
    // EquippedWeapon entry.
    void TWeapon::Serialize(Engine::Archive& ar)
    {
        ar("m_Id", m_Id);
        ar("m_Title", m_Title);
        ar("m_Description", m_Description);
        ar("m_Icon", m_Icon);
        ar("m_Color", m_Color);
        ar("m_Model", m_Model);
        ar("m_HitReaction", m_HitReaction);
        ar("m_ParriedReaction", m_ParriedReaction);
        ar("m_OnEquip", m_OnEquip);
        ar("m_OnUnequip", m_OnUnequip);
        ar("m_OnDodge", m_OnDodge);
    }
}
