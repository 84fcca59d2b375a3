/*
 * Fills the catalogue with the classes a character is built from. The groups these classes rely on
 * are registered first, then the two components, the three asset classes and the two kinds of
 * state reference. Each entry pairs a class and its stored name with the texts that describe it.
 */
#include "Framework/Characters/RegisterCharacters.h"

#include "Framework/Characters/AnimationAssets.h"
#include "Framework/Characters/Character.h"
#include "Framework/Characters/PlayerMovement.h"
#include "Framework/Cameras/RegisterCameras.h"
#include "Framework/Input/RegisterInput.h"
#include "Framework/Combat/Reaction.h"
#include "Framework/Common/Catalogue.h"
#include "Framework/Properties/RegisterProperties.h"
#include "Framework/VisualScripting/RegisterVisualScripting.h"

#include "Engine/Scene/Component.h"
#include "Engine/Serialization/Asset.h"

namespace Veltrane::Runtime::Characters
{
    void RegisterCharacters()
    {
        Common::RegisterProperties();
        VisualScripting::RegisterVisualScripting();
        Common::RegisterInput();
        Cameras::RegisterCameras();

        using Common::CatalogueEntry;
        using Common::RegisterNode;
        using Common::ThemeColor;

        // The first string is the stored name and is separate from the title, so changing it
        // affects data saved under it, while the title is descriptive text. The entry uses
        // designated initializers: fields must follow the order in which CatalogueEntry declares
        // them, and those left out take their defaults.
        RegisterNode<Character, Engine::Component>(
            "Character", CatalogueEntry{.Title = "Character",
                                        .Category = "Characters/Character",
                                        .Description = "A character that moves, animates and fights",
                                        .Keywords = {"Player", "Opponent", "Combat"},
                                        .MenuPath = "Veltrane/Characters/Character",
                                        .Icon = {"IconCharacter", ThemeColor::Yellow},
                                        .ExecutionOrder = Character::EXECUTION_ORDER});

        // Sets no execution order of its own, unlike Character. The order of the two matters
        // because the movement only queues a step: if it updates before the character the step can
        // be applied in the same frame, otherwise it waits for the character's next update.
        RegisterNode<PlayerMovement, Engine::Component>(
            "PlayerMovement", CatalogueEntry{.Title = "Player Movement",
                                             .Category = "Characters/Player Movement",
                                             .Description = "Moves the player's character from a 2D input, relative to the camera",
                                             .Keywords = {"Player", "Move", "Input"},
                                             .MenuPath = "Veltrane/Characters/Player Movement"});

        RegisterNode<Reaction, Engine::Asset, TReaction>(
            "Reaction", CatalogueEntry{.Title = "Reaction",
                                       .Category = "Characters/Reaction",
                                       .Description = "A hit reaction that plays one clip over the character",
                                       .MenuPath = "Veltrane/Characters/Reaction",
                                       .DefaultName = "Reaction",
                                       .Icon = {"IconReaction", ThemeColor::Yellow}});

        // The mask and the state below have a default name but no menu path, unlike Reaction
        // above.
        RegisterNode<AvatarMask, Engine::Asset, Common::NamedAsset>(
            "AvatarMask", CatalogueEntry{.Title = "Avatar Mask",
                                         .Category = "Characters/Avatar Mask",
                                         .Description = "The body parts a clip plays on",
                                         .DefaultName = "Avatar Mask"});
        RegisterNode<AnimationState, Engine::Asset, Common::NamedAsset>(
            "AnimationState", CatalogueEntry{.Title = "Animation State",
                                             .Category = "Characters/Animation State",
                                             .Description = "A pose or locomotion set held on a state layer",
                                             .DefaultName = "Animation State"});

        // The two state kinds are registered under TStateType alone, not as engine assets. Their
        // titles differ from their stored names: StateTypeAsset is titled "State".
        RegisterNode<StateTypeAsset, TStateType>(
            "StateTypeAsset", CatalogueEntry{.Title = "State", .Category = "State",
                                             .Description = "An animation state asset"});
        RegisterNode<StateTypeClip, TStateType>(
            "StateTypeClip", CatalogueEntry{.Title = "Animation Clip", .Category = "Animation Clip",
                                            .Description = "An animation clip held as a state"});
    }
}
