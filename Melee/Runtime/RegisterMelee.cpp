/*
 * Makes the melee module known to the engine in one pass, so that its assets, tracks and property
 * kinds can be listed and loaded. RegisterMelee drives it: framework registrations first, then the
 * melee assets and sequence types from the two local helpers, then the stance, striker, icon,
 * value, property, scripting and camera groups, which have registration functions of their own.
 * The work is done for its effect on shared registries; nothing is returned, so a step left out
 * shows only when something looks for the type.
 */
#include "Melee/Runtime/RegisterMelee.h"

#include "Melee/Runtime/Cameras/ShotTypeSoftLock.h"
#include "Melee/Runtime/Properties/GetLocationMeleeSelfToTarget.h"
#include "Melee/Runtime/Classes/Sequence/MeleeTracks.h"
#include "Melee/Runtime/Classes/Stance/RegisterMeleeStance.h"
#include "Melee/Runtime/Classes/Striker/RegisterStrikers.h"
#include "Melee/Runtime/Classes/Utilities/RunnerMeleeSequence.h"
#include "Melee/Runtime/DataAssets/MeleeReaction.h"
#include "Melee/Runtime/DataAssets/MeleeWeapon.h"
#include "Melee/Runtime/DataAssets/Shield.h"
#include "Melee/Runtime/DataAssets/Skill.h"
#include "Melee/Runtime/Icons/MeleeIcons.h"
#include "Melee/Runtime/Properties/RegisterMeleeProperties.h"
#include "Melee/Runtime/Variables/MeleeValues.h"
#include "Melee/Runtime/VisualScripting/RegisterMeleeScripting.h"

#include "Framework/Characters/RegisterCharacters.h"
#include "Framework/Common/Catalogue.h"
#include "Framework/Sequences/RegisterSequences.h"
#include "Framework/Sequences/Track.h"

#include "Engine/Scene/Component.h"
#include "Engine/Serialization/Asset.h"

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        void RegisterAssets()
        {
            using Common::CatalogueEntry;
            using Common::RegisterNode;
            using Common::ThemeColor;

            // MenuPath and DefaultName are given for the four assets only; the tracks, the
            // component and the location kind below have neither.
            RegisterNode<Skill, Engine::Asset>(
                "Skill", CatalogueEntry{.Title = "Skill",
                                        .Category = "Melee/Skill",
                                        .Description = "A melee move: its animation, phases, strike and effects",
                                        .MenuPath = "Veltrane/Melee/Skill",
                                        .DefaultName = "Skill",
                                        .Icon = {"IconMeleeSkill", ThemeColor::Green}});
            // The additional base registers the asset as a Characters::TWeapon too, the type in
            // which characters hold their equipped weapons. Skill and Shield name Engine::Asset
            // alone.
            RegisterNode<MeleeWeapon, Engine::Asset, Characters::TWeapon>(
                "MeleeWeapon", CatalogueEntry{.Title = "Melee Weapon",
                                              .Category = "Melee/Melee Weapon",
                                              .Description = "A weapon for melee combat with its combos and shield",
                                              .MenuPath = "Veltrane/Melee/Weapon",
                                              .DefaultName = "Weapon (Melee)",
                                              .Icon = {"IconMeleeSword", ThemeColor::Yellow}});
            RegisterNode<Shield, Engine::Asset>(
                "Shield", CatalogueEntry{.Title = "Melee Shield",
                                         .Category = "Melee/Melee Shield",
                                         .Description = "Blocks, parries or breaks under the blows of melee skills",
                                         .MenuPath = "Veltrane/Melee/Shield",
                                         .DefaultName = "Shield (Melee)",
                                         .Icon = {"IconShieldSolid", ThemeColor::Red}});
            // As with the weapon, a second base is named, here Characters::TReaction, so the
            // reaction is known by its framework type and not just as an asset.
            RegisterNode<MeleeReaction, Engine::Asset, Characters::TReaction>(
                "MeleeReaction", CatalogueEntry{.Title = "Melee Reaction",
                                                .Category = "Melee/Melee Reaction",
                                                .Description = "A hit reaction of melee combat",
                                                .MenuPath = "Veltrane/Melee/Reaction",
                                                .DefaultName = "Reaction (Melee)",
                                                .Icon = {"IconReaction", ThemeColor::Yellow}});
        }

        void RegisterSequence()
        {
            using Common::CatalogueEntry;
            using Common::RegisterNode;
            using Common::ThemeColor;

            // The five tracks share the base Common::Track and carry only a title and a
            // description, with no category or icon of their own.
            RegisterNode<TrackMeleePhases, Common::Track>(
                "TrackMeleePhases", CatalogueEntry{.Title = "Phases",
                                                   .Description = "Anticipation, strike and recovery of a skill"});
            // The span is a lock: going by the description, a skill cannot be cancelled inside it,
            // which is the reverse of what the title suggests.
            RegisterNode<TrackMeleeCancel, Common::Track>(
                "TrackMeleeCancel", CatalogueEntry{.Title = "Cancel",
                                                   .Description = "The span in which a skill may not be cancelled"});
            // The two root motion tracks mark a starting moment and not a span; being separate,
            // they let movement and turning begin at different times.
            RegisterNode<TrackMeleeRootMotionPosition, Common::Track>(
                "TrackMeleeRootMotionPosition",
                CatalogueEntry{.Title = "Root Motion Position",
                               .Description = "The moment from which root motion may move the attacker"});
            RegisterNode<TrackMeleeRootMotionRotation, Common::Track>(
                "TrackMeleeRootMotionRotation",
                CatalogueEntry{.Title = "Root Motion Rotation",
                               .Description = "The moment from which root motion may turn the attacker"});
            RegisterNode<TrackMeleeMotionWarping, Common::Track>(
                "TrackMeleeMotionWarping",
                CatalogueEntry{.Title = "Motion Warping",
                               .Description = "The span over which the attacker and its target are carried"});

            // This one is a scene component, hence the base Engine::Component in place of
            // Common::Track.
            RegisterNode<RunnerMeleeSequence, Engine::Component>(
                "RunnerMeleeSequence", CatalogueEntry{.Title = "Runner Melee Sequence",
                                                      .Description = "Plays a pooled copy of a skill's sequence"});

            // Registered here and not in RegisterMeleeProperties, which covers its counterpart
            // GetLocationMeleeTargetToSelf; RegisterMelee runs both, so a caller of it gets the
            // pair.
            RegisterNode<GetLocationMeleeSelfToTarget, Common::PropertyTypeGetLocation>(
                "GetLocationMeleeSelfToTarget",
                CatalogueEntry{.Title = "Self to Target Location",
                               .Category = "Melee/Self to Target Location",
                               .Description = "The position and rotation of Self towards the Target",
                               .Icon = {"IconTarget", ThemeColor::Red}});
        }
    }

    void RegisterMelee()
    {
        // The framework goes first because the melee types registered below name framework bases
        // such as Characters::TWeapon and Common::Track.
        Common::RegisterCommon();
        Characters::RegisterCharacters();
        Common::RegisterSequences();

        RegisterAssets();
        RegisterSequence();

        // Stance, attacks and combos (Classes/Stance, Classes/Combos, DataAssets/Combos): a weapon's
        // combo selector stores a ComboTree, so a weapon cannot be read or written without them.
        RegisterMeleeStance();
        RegisterStrikers();

        RegisterMeleeIcons();
        // Values precede properties, whose skill variable kinds work through ValueSkill.
        RegisterMeleeValues();
        RegisterMeleeProperties();
        RegisterMeleeScripting();
        RegisterMeleeCameras();
    }
}
