/*
 * Publishes the melee property kinds, pairing each class with the property base it is offered
 * under and with the title, category and icon of its catalogue entry. RegisterMeleeProperties is
 * the way in; it runs one helper per group: skills, shields, weapons, and character state. The
 * first three groups also hand their variable-backed kinds to RegisterVariableKinds, which derives
 * names and texts from a few strings so that getters and setters stay worded alike. The pass ends
 * by describing the two skill bases to the type registry.
 */
#include "Melee/Runtime/Properties/RegisterMeleeProperties.h"

#include "Melee/Runtime/Properties/GetBoolMeleeIsBlocking.h"
#include "Melee/Runtime/Properties/GetDirectionMeleeCharacterTarget.h"
#include "Melee/Runtime/Properties/GetLocationMeleeTargetToSelf.h"
#include "Melee/Runtime/Properties/GetShieldMelee.h"
#include "Melee/Runtime/Properties/GetWeaponMelee.h"
#include "Melee/Runtime/Properties/PropertyGetSkill.h"
#include "Melee/Runtime/Properties/PropertySetSkill.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/Properties/PropertyGetBool.h"
#include "Framework/Properties/PropertyGetDirection.h"
#include "Framework/Properties/PropertyGetLocation.h"
#include "Framework/Properties/PropertyGetShield.h"
#include "Framework/Properties/PropertyGetWeapon.h"

#include <string>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        using Common::CatalogueEntry;
        using Common::IconOverlay;
        using Common::RegisterNode;
        using Common::ThemeColor;

        // The four variable kinds of one value: name and list variables, local and global.
        // `titlePrefix` is "" or "Melee "; `verb` is "Returns" or "Sets"; `value` the value's name.
        template <class TBase, class TLocalName, class TLocalList, class TGlobalName, class TGlobalList>
        void RegisterVariableKinds(const std::string& prefix, const std::string& titlePrefix, const std::string& verb,
                                   const std::string& value)
        {
            // Builds the texts for one variable kind. With the prefix "Melee ", the verb
            // "Returns", the value "Melee Weapon" and "Local Name Variable", the title is "Melee
            // Local Name Variable", the category "Variables/Melee Local Name Variable" and the
            // description "Returns the Melee Weapon value of a Local Name Variable". The prefix
            // reaches the title and category but not the description.
            auto entry = [&](const std::string& variable, const char* icon, ThemeColor tint, IconOverlay overlay) {
                const std::string title = titlePrefix + variable;
                return CatalogueEntry{.Title = title,
                                      .Category = "Variables/" + title,
                                      .Description = verb + " the " + value + " value of a " + variable,
                                      .Icon = {icon, tint, overlay},
                                      .HideLabels = true};
            };
            // The registered name is the prefix plus a fixed ending, so "GetSkill" yields
            // "GetSkillLocalName", the same as the class it is registered for. Keep the two in
            // step when adding a value.
            RegisterNode<TLocalName, TBase>(prefix + "LocalName", entry("Local Name Variable", "IconNameVariable",
                                                                        ThemeColor::Purple, IconOverlay::None));
            RegisterNode<TLocalList, TBase>(prefix + "LocalList", entry("Local List Variable", "IconListVariable",
                                                                        ThemeColor::Teal, IconOverlay::None));
            // Global kinds reuse the icon and tint of their local twins; the dot overlay is what
            // sets them apart.
            RegisterNode<TGlobalName, TBase>(prefix + "GlobalName", entry("Global Name Variable", "IconNameVariable",
                                                                          ThemeColor::Purple, IconOverlay::Dot));
            RegisterNode<TGlobalList, TBase>(prefix + "GlobalList", entry("Global List Variable", "IconListVariable",
                                                                          ThemeColor::Teal, IconOverlay::Dot));
        }

        void RegisterSkillKinds()
        {
            RegisterNode<GetSkillInstance, PropertyTypeGetSkill>(
                "GetSkillInstance", {.Title = "Skill",
                                     .Category = "Skill",
                                     .Description = "A reference to an Skill asset",
                                     .Icon = {"IconMeleeSkill", ThemeColor::Green},
                                     .HideLabels = true});
            // The template arguments are positional: local name, local list, global name, global
            // list. Swapping two of them still compiles, since they share a base, but would
            // register a class under another one's name and texts.
            RegisterVariableKinds<PropertyTypeGetSkill, GetSkillLocalName, GetSkillLocalList, GetSkillGlobalName,
                                  GetSkillGlobalList>("GetSkill", "", "Returns", "Skill");

            // Setters need an explicit entry for storing nowhere. The getters have none of their
            // own, because a GetSkillInstance without a skill already answers null.
            RegisterNode<SetSkillNone, PropertyTypeSetSkill>("SetSkillNone",
                                                             {.Title = "None",
                                                              .Category = "None",
                                                              .Description = "Don't save on anything",
                                                              .Icon = {"IconEmpty", ThemeColor::TextLight}});
            RegisterVariableKinds<PropertyTypeSetSkill, SetSkillLocalName, SetSkillLocalList, SetSkillGlobalName,
                                  SetSkillGlobalList>("SetSkill", "", "Sets", "Skill");
        }

        void RegisterShieldKinds()
        {
            RegisterNode<GetShieldMeleeInstance, Common::PropertyTypeGetShield>(
                "GetShieldMeleeInstance", {.Title = "Melee Shield",
                                           .Category = "Melee Shield",
                                           .Description = "A reference to a Melee Shield asset",
                                           .Icon = {"IconShieldSolid", ThemeColor::Red},
                                           .HideLabels = true});
            // Unlike the instance kind above, this one stores a character and not a shield, and
            // finds the shield through that character's weapons at each read.
            RegisterNode<GetShieldMeleeCurrentWeapon, Common::PropertyTypeGetShield>(
                "GetShieldMeleeCurrentWeapon",
                {.Title = "Current Melee Weapon",
                 .Category = "Melee/Current Melee Weapon",
                 .Description = "A reference to the Shield from the current Melee Weapon asset",
                 .Icon = {"IconShieldSolid", ThemeColor::Red},
                 .HideLabels = true});
            RegisterVariableKinds<Common::PropertyTypeGetShield, GetShieldLocalName, GetShieldLocalList, GetShieldGlobalName,
                                  GetShieldGlobalList>("GetShield", "", "Returns", "Shield");
        }

        void RegisterWeaponKinds()
        {
            RegisterNode<GetWeaponMeleeInstance, Common::PropertyTypeGetWeapon>(
                "GetWeaponMeleeInstance", {.Title = "Melee Weapon",
                                           .Category = "Melee/Melee Weapon",
                                           .Description = "A reference to a Melee Weapon asset",
                                           .Icon = {"IconMeleeSword", ThemeColor::Yellow},
                                           .HideLabels = true});
            RegisterNode<GetWeaponMeleeCharacter, Common::PropertyTypeGetWeapon>(
                "GetWeaponMeleeCharacter",
                {.Title = "Current Equipped",
                 .Category = "Melee/Current Equipped",
                 .Description = "A reference to a Melee Weapon asset equipped by the specified Character",
                 .Icon = {"IconMeleeSword", ThemeColor::Yellow, IconOverlay::Dot}});
            // Here the title prefix is set, so the titles read "Melee Local Name Variable" and so
            // on, and the registered names start with "GetMeleeWeapon", not "GetWeapon".
            RegisterVariableKinds<Common::PropertyTypeGetWeapon, GetMeleeWeaponLocalName, GetMeleeWeaponLocalList,
                                  GetMeleeWeaponGlobalName, GetMeleeWeaponGlobalList>("GetMeleeWeapon", "Melee ",
                                                                                      "Returns", "Melee Weapon");
        }

        void RegisterCharacterKinds()
        {
            // Designated initializers must follow the order in which CatalogueEntry declares its
            // members, so Keywords cannot move ahead of Description or behind Icon.
            RegisterNode<GetBoolMeleeIsBlocking, Common::PropertyTypeGetBool>(
                "GetBoolMeleeIsBlocking",
                {.Title = "Is Blocking",
                 .Category = "Melee/Is Blocking",
                 .Description = "Returns true if the specified Character is blocking Melee attacks",
                 .Keywords = {"Melee", "Defend", "Block"},
                 .Icon = {"IconShieldSolid", ThemeColor::Green},
                 .HideLabels = true});
            // The midpoint is one case of what the kind can give: its ratio runs from 0, no
            // offset, to 1, the full way to the target.
            RegisterNode<GetDirectionMeleeCharacterTarget, Common::PropertyTypeGetDirection>(
                "GetDirectionMeleeCharacterTarget",
                {.Title = "Character Target",
                 .Category = "Melee/Character Target",
                 .Description = "A midpoint Vector3 offset between the chosen character and its combat target",
                 .Icon = {"IconBullsEye", ThemeColor::Yellow}});
            // The opposite kind, GetLocationMeleeSelfToTarget, is registered by RegisterSequence
            // in RegisterMelee.cpp, so this function alone does not publish it.
            RegisterNode<GetLocationMeleeTargetToSelf, Common::PropertyTypeGetLocation>(
                "GetLocationMeleeTargetToSelf",
                {.Title = "Target to Self Location",
                 .Category = "Melee/Target to Self Location",
                 .Description = "The position and rotation of the Target towards Self",
                 .Icon = {"IconSelf", ThemeColor::Green}});
        }
    }

    void RegisterMeleeProperties()
    {
        RegisterSkillKinds();
        RegisterShieldKinds();
        RegisterWeaponKinds();
        RegisterCharacterKinds();
        // Only the two skill bases are described here, because they are declared in this module;
        // the other bases used above belong to the Framework.
        Engine::TypeRegistry::Instance().DescribeListedKind<PropertyTypeGetSkill>("skill property");
        Engine::TypeRegistry::Instance().DescribeListedKind<PropertyTypeSetSkill>("skill to set");
    }
}
