/*
 * Reads melee state off a character at the moment a property is asked, and wraps the melee getter
 * kinds in the property holders that fields store. The character getters run the same path: they
 * resolve the character from the call's arguments, go to its combat component, and take what they
 * need from the weapons, the guard or the primary target. A missing character ends that path early
 * with null, false or a zero vector, so callers get an answer and not an error. Nothing is cached
 * between reads.
 */
#include "Melee/Runtime/Properties/GetBoolMeleeIsBlocking.h"
#include "Melee/Runtime/Properties/GetDirectionMeleeCharacterTarget.h"
#include "Melee/Runtime/Properties/GetLocationMeleeSelfToTarget.h"
#include "Melee/Runtime/Properties/GetLocationMeleeTargetToSelf.h"
#include "Melee/Runtime/Properties/GetShieldMelee.h"
#include "Melee/Runtime/Properties/GetWeaponMelee.h"
#include "Melee/Runtime/Properties/PropertyGetSkill.h"
#include "Melee/Runtime/Properties/PropertySetSkill.h"

#include "Framework/Characters/Character.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/PropertyGetShield.h"
#include "Framework/Properties/PropertyGetWeapon.h"

#include "Engine/Serialization/Archive.h"

#include <algorithm>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // Resolved afresh at every read: the object may have gained or lost its character since.
        const Characters::Character* ResolveCharacter(const Common::PropertyGetGameObject& character,
                                                      const Common::Args& args)
        {
            // Null stands both for no object and for an object without a character, so callers
            // make one check for the two cases.
            Engine::GameObject* object = character.Get(args);
            return object ? object->GetComponent<Characters::Character>() : nullptr;
        }

        std::string NameOrNone(const Engine::Asset* asset)
        {
            return asset ? Common::AssetName(asset) : Common::NONE_LABEL;
        }
    }

    // Both defaults install a kind, so a default-built property has one to ask: the getter answers
    // a null skill and the setter drops what it is given.
    PropertyGetSkill::PropertyGetSkill() : PropertyGet(std::make_unique<GetSkillInstance>()) {}
    PropertySetSkill::PropertySetSkill() : PropertySet(std::make_unique<SetSkillNone>()) {}

    std::string GetSkillInstance::String() const { return NameOrNone(m_Skill.get()); }

    PropertyGetSkill GetSkillInstance::Create(std::shared_ptr<Skill> skill)
    {
        return PropertyGetSkill(std::make_unique<GetSkillInstance>(std::move(skill)));
    }

    std::string GetShieldMeleeInstance::String() const { return NameOrNone(m_Shield.get()); }

    Common::PropertyGetShield GetShieldMeleeInstance::Create(std::shared_ptr<Shield> shield)
    {
        return Common::PropertyGetShield(std::make_unique<GetShieldMeleeInstance>(std::move(shield)));
    }

    // Starts on the player, whereas GetWeaponMeleeCharacter below starts on self.
    GetShieldMeleeCurrentWeapon::GetShieldMeleeCurrentWeapon() : m_Character(Common::GetGameObjectPlayer::Create()) {}

    std::shared_ptr<Characters::IShield> GetShieldMeleeCurrentWeapon::Get(const Common::Args& args) const
    {
        const Characters::Character* character = ResolveCharacter(m_Character, args);
        if (!character) return nullptr;
        // Weapons answer their shield in the holder's own context, as the combat component asks them.
        const Common::Args own(&character->GetGameObject());
        // The first non-null shield in list order wins. With an empty slot, a weapon without a
        // shield, then weapons with shields A and B, the answer is A.
        for (const Characters::EquippedWeapon& entry : character->Combat().Weapons())
        {
            if (!entry.Asset) continue;
            if (std::shared_ptr<Characters::IShield> shield = entry.Asset->GetShield(own)) return shield;
        }
        return nullptr;
    }

    Common::PropertyGetShield GetShieldMeleeCurrentWeapon::Create()
    {
        return Common::PropertyGetShield(std::make_unique<GetShieldMeleeCurrentWeapon>());
    }

    std::string GetWeaponMeleeInstance::String() const { return NameOrNone(m_Weapon.get()); }

    Common::PropertyGetWeapon GetWeaponMeleeInstance::Create(std::shared_ptr<MeleeWeapon> weapon)
    {
        return Common::PropertyGetWeapon(std::make_unique<GetWeaponMeleeInstance>(std::move(weapon)));
    }

    GetWeaponMeleeCharacter::GetWeaponMeleeCharacter() : m_Character(Common::GetGameObjectSelf::Create()) {}

    std::shared_ptr<Characters::TWeapon> GetWeaponMeleeCharacter::Get(const Common::Args& args) const
    {
        const Characters::Character* character = ResolveCharacter(m_Character, args);
        if (!character) return nullptr;
        // The cast is only a test: it fails for an empty slot as well as for a weapon of another
        // class, so no null check is needed. The entry's own pointer is returned, sharing
        // ownership of the first melee weapon found.
        for (const Characters::EquippedWeapon& entry : character->Combat().Weapons())
            if (std::dynamic_pointer_cast<MeleeWeapon>(entry.Asset)) return entry.Asset;
        return nullptr;
    }

    Common::PropertyGetWeapon GetWeaponMeleeCharacter::Create()
    {
        return Common::PropertyGetWeapon(std::make_unique<GetWeaponMeleeCharacter>());
    }

    GetBoolMeleeIsBlocking::GetBoolMeleeIsBlocking() : m_Character(Common::GetGameObjectPlayer::Create()) {}

    bool GetBoolMeleeIsBlocking::Get(const Common::Args& args) const
    {
        const Characters::Character* character = ResolveCharacter(m_Character, args);
        return character && character->Combat().Guard().IsRaised();
    }

    Common::PropertyGetBool GetBoolMeleeIsBlocking::Create()
    {
        return Common::PropertyGetBool(std::make_unique<GetBoolMeleeIsBlocking>());
    }

    GetDirectionMeleeCharacterTarget::GetDirectionMeleeCharacterTarget()
        : m_Character(Common::GetGameObjectPlayer::Create())
    {
    }

    // The result is an offset from the character, not a point in the world. With the character at
    // (2, 0, 0), the target at (6, 0, 0) and a ratio of 0.5, Lerp gives (4, 0, 0) and the
    // subtraction leaves (2, 0, 0).
    Engine::Vector3 GetDirectionMeleeCharacterTarget::Get(const Common::Args& args) const
    {
        const Characters::Character* character = ResolveCharacter(m_Character, args);
        if (!character) return Engine::Math::Zero();
        const Engine::Vector3 from = character->GetGameObject().GetTransform().Position();
        const Engine::GameObject* target = character->Combat().Targets().Primary();
        // Without a target the end point is the character's own position, so the offset comes out
        // as zero whatever ratio is stored.
        const Engine::Vector3 to = target ? target->GetTransform().Position() : from;
        const float ratio = std::clamp(m_Ratio, 0.0f, 1.0f);
        return Engine::Math::Lerp(from, to, ratio) - from;
    }

    void GetDirectionMeleeCharacterTarget::Serialize(Engine::Archive& ar)
    {
        ar("m_Character", m_Character);
        // Read as stored; Get acts on it clamped to [0, 1].
        ar("m_Ratio", m_Ratio);
    }

    Common::PropertyGetDirection GetDirectionMeleeCharacterTarget::Create()
    {
        return Common::PropertyGetDirection(std::make_unique<GetDirectionMeleeCharacterTarget>());
    }

    Common::PropertyGetLocation GetLocationMeleeSelfToTarget::Create()
    {
        return Common::PropertyGetLocation(std::make_unique<GetLocationMeleeSelfToTarget>());
    }

    Common::PropertyGetLocation GetLocationMeleeTargetToSelf::Create()
    {
        return Common::PropertyGetLocation(std::make_unique<GetLocationMeleeTargetToSelf>());
    }
}
