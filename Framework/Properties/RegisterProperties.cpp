/*
 * Registers the property kinds under their names, together with the titles, categories and icons
 * of their catalogue entries. Each registration ties a concrete class to the base it is listed
 * under, and that base is what a property field of the matching type accepts. Shared helpers build
 * the entries that repeat across value types: the None kinds and the four variable kinds. One
 * public function runs the steps in a fixed order, with variables first and the descriptions of
 * the bases last.
 */
#include "Framework/Properties/RegisterProperties.h"

#include "Engine/Serialization/Asset.h"
#include "Framework/Common/Catalogue.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Properties/PropertyGetAssets.h"
#include "Framework/Properties/PropertyGetBool.h"
#include "Framework/Properties/PropertyGetColor.h"
#include "Framework/Properties/PropertyGetDecimal.h"
#include "Framework/Properties/PropertyGetDirection.h"
#include "Framework/Properties/PropertyGetGameObject.h"
#include "Framework/Properties/PropertyGetLocation.h"
#include "Framework/Properties/PropertyGetPosition.h"
#include "Framework/Properties/PropertyGetRotation.h"
#include "Framework/Properties/PropertyGetString.h"
#include "Framework/Properties/PropertySetters.h"
#include "Framework/Properties/VariableKinds.h"
#include "Framework/Properties/PropertyGetShield.h"
#include "Framework/Properties/PropertyGetWeapon.h"
#include "Framework/Properties/PropertySetShield.h"
#include "Framework/Variables/RegisterVariables.h"

#include <string>

namespace Veltrane::Runtime::Common
{
    namespace
    {
        // The four variable kinds of one value type: "{prefix}LocalName", "{prefix}LocalList",
        // "{prefix}GlobalName", "{prefix}GlobalList". `verb` is "Returns" for getters, "Sets" for setters.
        template <class TBase, class TLocalName, class TLocalList, class TGlobalName, class TGlobalList>
        void RegisterVariableKinds(const std::string& prefix, const std::string& verb, const std::string& value)
        {
            // Captures by reference, which holds because the lambda is used only while this
            // function runs. With verb "Returns", value "numeric" and title "Local Name Variable",
            // the category becomes "Variables/Local Name Variable" and the description "Returns
            // the numeric value of a Local Name Variable".
            auto entry = [&](const char* title, const char* icon, ThemeColor tint, IconOverlay overlay) {
                return CatalogueEntry{.Title = title,
                                      .Category = std::string("Variables/") + title,
                                      .Description = verb + " the " + value + " value of a " + title,
                                      .Icon = {icon, tint, overlay},
                                      .HideLabels = true};
            };
            // Icon and tint tell names from lists (purple against teal), and the overlay tells
            // scope: no overlay for local, a dot for global. The template arguments must arrive in
            // the order local name, local list, global name, global list; a swapped pair would
            // still compile and register a class under the wrong name.
            RegisterNode<TLocalName, TBase>(
                prefix + "LocalName", entry("Local Name Variable", "IconNameVariable", ThemeColor::Purple, IconOverlay::None));
            RegisterNode<TLocalList, TBase>(
                prefix + "LocalList", entry("Local List Variable", "IconListVariable", ThemeColor::Teal, IconOverlay::None));
            RegisterNode<TGlobalName, TBase>(
                prefix + "GlobalName", entry("Global Name Variable", "IconNameVariable", ThemeColor::Purple, IconOverlay::Dot));
            RegisterNode<TGlobalList, TBase>(
                prefix + "GlobalList", entry("Global List Variable", "IconListVariable", ThemeColor::Teal, IconOverlay::Dot));
        }

// Pastes the value name into four class names and into the registered prefix, which keeps the two
// in step: Decimal gives GetDecimalLocalName and its three siblings, registered with the prefix
// "GetDecimal". All four classes must exist, or the use does not compile. The caller supplies the
// closing semicolon.
#define VELTRANE_REGISTER_GETTERS(Name, Base, Value) \
    RegisterVariableKinds<Base, Get##Name##LocalName, Get##Name##LocalList, Get##Name##GlobalName, Get##Name##GlobalList>("Get" #Name, "Returns", Value)
// The same pasting with "Set" in front, so Number gives SetNumberLocalName registered as
// "SetNumberLocalName". The pasted names may be aliases, as they are for Shield.
#define VELTRANE_REGISTER_SETTERS(Name, Base, Value) \
    RegisterVariableKinds<Base, Set##Name##LocalName, Set##Name##LocalList, Set##Name##GlobalName, Set##Name##GlobalList>("Set" #Name, "Sets", Value)

        // The entry is the same for every setter base; only the registered name and the two types
        // vary. The name is passed as text and not derived from TKind, so the caller has to keep
        // them matching.
        template <class TKind, class TBase>
        void RegisterSetNone(const std::string& name)
        {
            RegisterNode<TKind, TBase>(name, {.Title = "None",
                                             .Category = "None",
                                             .Description = "Don't save on anything",
                                             .Icon = {"IconEmpty", ThemeColor::TextLight}});
        }

        // Unlike the setter version, the description names what is absent: "game object" gives "No
        // game object". The word is placed mid-sentence, so callers pass it in lower case and
        // without an article.
        template <class TKind, class TBase>
        void RegisterGetNone(const std::string& name, const std::string& what)
        {
            RegisterNode<TKind, TBase>(name, {.Title = "None",
                                             .Category = "None",
                                             .Description = "No " + what,
                                             .Icon = {"IconEmpty", ThemeColor::TextLight}});
        }

        // These are the asset classes themselves, listed under Engine::Asset, not property kinds.
        // The getters that refer to such assets are registered separately, under their own bases.
        void RegisterAssetClasses()
        {
            // Builds the entry from the title alone, so "Sprite" lands in "Assets/Sprite". The
            // description is left at its default, and the tint is the same for each class.
            auto asset = [](const char* title, const char* icon) {
                return CatalogueEntry{.Title = title, .Category = std::string("Assets/") + title, .Icon = {icon, ThemeColor::Yellow}};
            };
            RegisterNode<Sprite, Engine::Asset>("Sprite", asset("Sprite", "IconSprite"));
            RegisterNode<Texture, Engine::Asset>("Texture", asset("Texture", "IconTexture"));
            // The registered name matches the class and has no space, while the title does, so the
            // category reads "Assets/Texture 2D". The three texture classes share an icon and are
            // told apart by title.
            RegisterNode<Texture2D, Engine::Asset>("Texture2D", asset("Texture 2D", "IconTexture"));
            RegisterNode<RenderTexture, Engine::Asset>("RenderTexture", asset("Render Texture", "IconTexture"));
            RegisterNode<AudioClip, Engine::Asset>("AudioClip", asset("Audio Clip", "IconAudioClip"));
            RegisterNode<AnimationClip, Engine::Asset>("AnimationClip", asset("Animation Clip", "IconAnimationClip"));
            RegisterNode<Material, Engine::Asset>("Material", asset("Material", "IconMaterial"));
        }

        // Goes through the value types one at a time: a None kind where the type has one, then the
        // constant, context or asset kinds, then the four variable kinds where they exist. The
        // short aliases stand for the base of the group that follows. Nine groups end with the
        // variable macro, which makes 36 variable kinds.
        void RegisterGetters()
        {
            using T = PropertyTypeGetDecimal;
            // Designated initialisers must name the members in the order CatalogueEntry declares
            // them, so a new one has to go in its proper place. Members left out keep their
            // defaults.
            RegisterNode<GetDecimalConstant, T>("GetDecimalConstant",
                                                {.Title = "Number", .Category = "Constants/Number",
                                                 .Description = "A constant decimal number",
                                                 .Keywords = {"Float", "Decimal", "Double", "Integer"},
                                                 .Icon = {"IconNumber", ThemeColor::Blue}, .HideLabels = true});
            // The macro pastes only its first argument, so a local alias can be given as the base.
            VELTRANE_REGISTER_GETTERS(Decimal, T, "numeric");

            // True and False are two separate kinds without a shared entry. They use the same icon
            // and differ by tint, green here and red below.
            RegisterNode<GetBoolTrue, PropertyTypeGetBool>("GetBoolTrue", {.Title = "True", .Category = "Constants/True",
                                                                          .Description = "The boolean true value",
                                                                          .Icon = {"IconToggleOn", ThemeColor::Green}});
            RegisterNode<GetBoolFalse, PropertyTypeGetBool>("GetBoolFalse", {.Title = "False", .Category = "Constants/False",
                                                                            .Description = "The boolean false value",
                                                                            .Icon = {"IconToggleOn", ThemeColor::Red}});
            VELTRANE_REGISTER_GETTERS(Bool, PropertyTypeGetBool, "boolean");

            RegisterNode<GetStringString, PropertyTypeGetString>(
                "GetStringString", {.Title = "String", .Category = "Constants/String", .Description = "A text of characters",
                                    .Icon = {"IconString", ThemeColor::Yellow}, .HideLabels = true});
            // Listed next to the one-line string under the same base, with the same icon and tint,
            // so title, category and description carry the difference.
            RegisterNode<GetStringTextArea, PropertyTypeGetString>(
                "GetStringTextArea", {.Title = "Text Area", .Category = "Constants/Text Area",
                                      .Description = "A text of several lines",
                                      .Icon = {"IconString", ThemeColor::Yellow}, .HideLabels = true});
            VELTRANE_REGISTER_GETTERS(String, PropertyTypeGetString, "String");

            using G = PropertyTypeGetGameObject;
            // This is the kind a default PropertyGetGameObject holds, so the starting state of
            // such a field is also an entry that can be picked again.
            RegisterGetNone<GetGameObjectNone, G>("GetGameObjectNone", "game object");
            RegisterNode<GetGameObjectSelf, G>("GetGameObjectSelf", {.Title = "Self", .Category = "Self",
                                                                    .Description = "The game object that makes the call",
                                                                    .Icon = {"IconSelf", ThemeColor::Yellow}});
            RegisterNode<GetGameObjectTarget, G>("GetGameObjectTarget", {.Title = "Target", .Category = "Target",
                                                                        .Description = "The targeted game object",
                                                                        .Icon = {"IconTarget", ThemeColor::Yellow}});
            // The tag is looked up on each read by FindPlayer, so this entry has nothing to
            // configure. The instance kind below instead stores a reference.
            RegisterNode<GetGameObjectPlayer, G>("GetGameObjectPlayer",
                                                 {.Title = "Player", .Category = "Characters/Player",
                                                  .Description = "The game object tagged as the Player",
                                                  .Icon = {"IconPlayer", ThemeColor::Green}});
            RegisterNode<GetGameObjectInstance, G>("GetGameObjectInstance",
                                                   {.Title = "Game Object", .Category = "Game Object",
                                                    .Description = "A game object of the scene",
                                                    .Icon = {"IconCubeSolid", ThemeColor::Blue}, .HideLabels = true});
            VELTRANE_REGISTER_GETTERS(GameObject, G, "Game Object");

            using D = PropertyTypeGetDirection;
            RegisterNode<GetDirectionVector3, D>("GetDirectionVector3",
                                                 {.Title = "Vector", .Category = "Constants/Vector",
                                                  .Description = "A constant direction in world space",
                                                  .Icon = {"IconArrowRight", ThemeColor::Yellow}, .HideLabels = true});
            RegisterNode<GetDirectionSelfForward, D>("GetDirectionSelfForward",
                                                     {.Title = "Self Forward", .Category = "Self/Self Forward",
                                                      .Description = "The forward direction of the Self game object",
                                                      .Icon = {"IconSelf", ThemeColor::Yellow, IconOverlay::ArrowUp}});
            RegisterNode<GetDirectionTargetForward, D>("GetDirectionTargetForward",
                                                       {.Title = "Target Forward", .Category = "Target/Target Forward",
                                                        .Description = "The forward direction of the Target game object",
                                                        .Icon = {"IconTarget", ThemeColor::Yellow, IconOverlay::ArrowUp}});
            // Directions and positions both pass "Vector3" as the value word, so the descriptions
            // of their variable kinds read the same. The base and the prefix, "GetDirection" or
            // "GetPosition", keep the entries apart.
            VELTRANE_REGISTER_GETTERS(Direction, D, "Vector3");

            using P = PropertyTypeGetPosition;
            // Positions have no None kind: the default is this constant at the origin, which is
            // also the answer of Self and Target when their object is missing.
            RegisterNode<GetPositionVector3, P>("GetPositionVector3",
                                                {.Title = "Position", .Category = "Constants/Position",
                                                 .Description = "A constant position in world space",
                                                 .Icon = {"IconVector3", ThemeColor::Yellow}, .HideLabels = true});
            // The title "Self" is used again for rotations and game objects. That causes no clash
            // because each is listed under its own base and registered under its own name, and the
            // category adds the detail, as in "Self/Self Position".
            RegisterNode<GetPositionSelf, P>("GetPositionSelf", {.Title = "Self", .Category = "Self/Self Position",
                                                                .Description = "The position of the Self game object",
                                                                .Icon = {"IconSelf", ThemeColor::Yellow}});
            RegisterNode<GetPositionTarget, P>("GetPositionTarget", {.Title = "Target", .Category = "Target/Target Position",
                                                                    .Description = "The position of the Target game object",
                                                                    .Icon = {"IconTarget", ThemeColor::Yellow}});
            VELTRANE_REGISTER_GETTERS(Position, P, "Vector3");

            using R = PropertyTypeGetRotation;
            // Rotations follow the pattern of positions, with the Euler constant as the default.
            // They get no variable kinds in this function.
            RegisterNode<GetRotationEuler, R>("GetRotationEuler",
                                              {.Title = "Euler", .Category = "Constants/Euler",
                                               .Description = "A rotation from Euler angles in degrees",
                                               .Icon = {"IconRotation", ThemeColor::Yellow}, .HideLabels = true});
            RegisterNode<GetRotationSelf, R>("GetRotationSelf", {.Title = "Self", .Category = "Self/Self Rotation",
                                                                .Description = "The rotation of the Self game object",
                                                                .Icon = {"IconSelf", ThemeColor::Yellow}});
            RegisterNode<GetRotationTarget, R>("GetRotationTarget", {.Title = "Target", .Category = "Target/Target Rotation",
                                                                    .Description = "The rotation of the Target game object",
                                                                    .Icon = {"IconTarget", ThemeColor::Yellow}});

            RegisterNode<GetColorValue, PropertyTypeGetColor>(
                "GetColorValue", {.Title = "Color", .Category = "Constants/Color", .Description = "A constant color",
                                  .Icon = {"IconColor", ThemeColor::Yellow}, .HideLabels = true});
            VELTRANE_REGISTER_GETTERS(Color, PropertyTypeGetColor, "Color");

            using L = PropertyTypeGetLocation;
            // The kind that a default PropertyGetLocation holds.
            RegisterGetNone<GetLocationNone, L>("GetLocationNone", "location");
            // Locations get no variable kinds here, but a variable can still supply one part: this
            // kind holds a PropertyGetPosition, and that property accepts the position variable
            // kinds registered above.
            RegisterNode<GetLocationPosition, L>("GetLocationPosition",
                                                 {.Title = "Position", .Category = "Position",
                                                  .Description = "A position without a rotation",
                                                  .Icon = {"IconLocation", ThemeColor::Yellow}, .HideLabels = true});
            RegisterNode<GetLocationPositionRotation, L>("GetLocationPositionRotation",
                                                         {.Title = "Position and Rotation",
                                                          .Category = "Position and Rotation",
                                                          .Description = "A position and a rotation",
                                                          .Icon = {"IconLocation", ThemeColor::Yellow}});
            // Holds a game object property, so the marker's object can come from self, the target,
            // the player, an instance or a variable.
            RegisterNode<GetLocationMarker, L>("GetLocationMarker",
                                               {.Title = "Marker", .Category = "Navigation/Marker",
                                                .Description = "The position and rotation of a Marker",
                                                .Icon = {"IconMarker", ThemeColor::Yellow}, .HideLabels = true});

            // Sprites and textures share one layout: a None kind, an asset reference, then the
            // variable kinds. Audio clips, animation clips and materials have the first two parts
            // only.
            RegisterGetNone<GetSpriteNone, PropertyTypeGetSprite>("GetSpriteNone", "sprite");
            RegisterNode<GetSpriteInstance, PropertyTypeGetSprite>(
                "GetSpriteInstance", {.Title = "Sprite", .Category = "Sprite", .Description = "A reference to a Sprite asset",
                                      .Icon = {"IconSprite", ThemeColor::Yellow}, .HideLabels = true});
            VELTRANE_REGISTER_GETTERS(Sprite, PropertyTypeGetSprite, "Sprite");

            RegisterGetNone<GetTextureNone, PropertyTypeGetTexture>("GetTextureNone", "texture");
            RegisterNode<GetTextureInstance, PropertyTypeGetTexture>(
                "GetTextureInstance", {.Title = "Texture", .Category = "Texture",
                                       .Description = "A reference to a Texture asset of any kind",
                                       .Icon = {"IconTexture", ThemeColor::Yellow}, .HideLabels = true});
            VELTRANE_REGISTER_GETTERS(Texture, PropertyTypeGetTexture, "Texture");

            RegisterGetNone<GetAudioNone, PropertyTypeGetAudio>("GetAudioNone", "audio clip");
            // The class is GetAudioClip, not an "Instance" name like its neighbours, and the
            // registered name follows the class.
            RegisterNode<GetAudioClip, PropertyTypeGetAudio>(
                "GetAudioClip", {.Title = "Audio Clip", .Category = "Audio Clip",
                                 .Description = "A reference to an Audio Clip asset",
                                 .Icon = {"IconAudioClip", ThemeColor::Yellow}, .HideLabels = true});

            RegisterGetNone<GetAnimationNone, PropertyTypeGetAnimation>("GetAnimationNone", "animation clip");
            RegisterNode<GetAnimationInstance, PropertyTypeGetAnimation>(
                "GetAnimationInstance", {.Title = "Animation Clip", .Category = "Animation Clip",
                                         .Description = "A reference to an Animation Clip asset",
                                         .Icon = {"IconAnimationClip", ThemeColor::Yellow}, .HideLabels = true});

            // Shields and weapons get their None kind from this function and no asset reference or
            // variable kind.
            RegisterGetNone<GetShieldNone, PropertyTypeGetShield>("GetShieldNone", "shield");
            RegisterGetNone<GetWeaponNone, PropertyTypeGetWeapon>("GetWeaponNone", "weapon");

            RegisterGetNone<GetMaterialNone, PropertyTypeGetMaterial>("GetMaterialNone", "material");
            RegisterNode<GetMaterialInstance, PropertyTypeGetMaterial>(
                "GetMaterialInstance", {.Title = "Material", .Category = "Material",
                                        .Description = "A reference to a Material asset",
                                        .Icon = {"IconMaterial", ThemeColor::Yellow}, .HideLabels = true});
        }

        // Ten value types, each with a None kind followed by the four variable kinds, which makes
        // 50 registrations. A new setter type needs both lines: the None kind is what its default
        // property holds, and the macro adds the variables.
        void RegisterSetters()
        {
            // The setter side says Number where the getter side says Decimal, so the matching
            // variable kinds are registered as "SetNumberLocalName" and "GetDecimalLocalName".
            // Both pass "numeric" and so describe the value in the same word.
            RegisterSetNone<SetNumberNone, PropertyTypeSetNumber>("SetNumberNone");
            VELTRANE_REGISTER_SETTERS(Number, PropertyTypeSetNumber, "numeric");
            RegisterSetNone<SetBoolNone, PropertyTypeSetBool>("SetBoolNone");
            VELTRANE_REGISTER_SETTERS(Bool, PropertyTypeSetBool, "boolean");
            RegisterSetNone<SetStringNone, PropertyTypeSetString>("SetStringNone");
            VELTRANE_REGISTER_SETTERS(String, PropertyTypeSetString, "String");
            RegisterSetNone<SetColorNone, PropertyTypeSetColor>("SetColorNone");
            VELTRANE_REGISTER_SETTERS(Color, PropertyTypeSetColor, "Color");
            RegisterSetNone<SetGameObjectNone, PropertyTypeSetGameObject>("SetGameObjectNone");
            VELTRANE_REGISTER_SETTERS(GameObject, PropertyTypeSetGameObject, "Game Object");
            RegisterSetNone<SetSpriteNone, PropertyTypeSetSprite>("SetSpriteNone");
            VELTRANE_REGISTER_SETTERS(Sprite, PropertyTypeSetSprite, "Sprite");
            RegisterSetNone<SetTextureNone, PropertyTypeSetTexture>("SetTextureNone");
            VELTRANE_REGISTER_SETTERS(Texture, PropertyTypeSetTexture, "Texture");
            RegisterSetNone<SetVector3None, PropertyTypeSetVector3>("SetVector3None");
            VELTRANE_REGISTER_SETTERS(Vector3, PropertyTypeSetVector3, "Vector3");
            // Positions repeat the Vector3 texts because the stored type is the same. The separate
            // base is what puts these kinds in the list of a position field and not in that of a
            // plain vector field.
            RegisterSetNone<SetPositionNone, PropertyTypeSetPosition>("SetPositionNone");
            VELTRANE_REGISTER_SETTERS(Position, PropertyTypeSetPosition, "Vector3");
            // The four classes the macro names here are aliases in PropertySetShield.h. They store
            // the shield as an asset, so a shield that is not an asset is written as a null asset
            // pointer.
            RegisterSetNone<SetShieldNone, PropertyTypeSetShield>("SetShieldNone");
            VELTRANE_REGISTER_SETTERS(Shield, PropertyTypeSetShield, "Shield");
        }

#undef VELTRANE_REGISTER_GETTERS
#undef VELTRANE_REGISTER_SETTERS

        // What the catalogue calls a field of each property kind, with the classes it takes.
        void DescribePropertyKinds()
        {
            // Descriptions attach to the bases, not to the concrete kinds, so adding another kind
            // to an existing base needs no change here. A new base needs its own line. The 26
            // lines cover the 16 getter bases and 10 setter bases used in the registrations above.
            Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
            types.DescribeListedKind<PropertyTypeGetDecimal>("number property");
            types.DescribeListedKind<PropertyTypeGetBool>("boolean property");
            types.DescribeListedKind<PropertyTypeGetString>("text property");
            types.DescribeListedKind<PropertyTypeGetColor>("colour property");
            types.DescribeListedKind<PropertyTypeGetGameObject>("game object property");
            types.DescribeListedKind<PropertyTypeGetDirection>("direction property");
            types.DescribeListedKind<PropertyTypeGetPosition>("position property");
            types.DescribeListedKind<PropertyTypeGetRotation>("rotation property");
            types.DescribeListedKind<PropertyTypeGetLocation>("location property");
            types.DescribeListedKind<PropertyTypeGetSprite>("sprite property");
            types.DescribeListedKind<PropertyTypeGetTexture>("texture property");
            types.DescribeListedKind<PropertyTypeGetAudio>("audio clip property");
            types.DescribeListedKind<PropertyTypeGetAnimation>("animation clip property");
            types.DescribeListedKind<PropertyTypeGetMaterial>("material property");
            types.DescribeListedKind<PropertyTypeGetWeapon>("weapon property");
            types.DescribeListedKind<PropertyTypeGetShield>("shield property");
            // Setter bases are worded "to set", which keeps them distinct from getters of the same
            // value: "number property" is read from, "number to set" is written to.
            types.DescribeListedKind<PropertyTypeSetNumber>("number to set");
            types.DescribeListedKind<PropertyTypeSetBool>("boolean to set");
            types.DescribeListedKind<PropertyTypeSetString>("text to set");
            types.DescribeListedKind<PropertyTypeSetColor>("colour to set");
            types.DescribeListedKind<PropertyTypeSetGameObject>("game object to set");
            types.DescribeListedKind<PropertyTypeSetSprite>("sprite to set");
            types.DescribeListedKind<PropertyTypeSetTexture>("texture to set");
            types.DescribeListedKind<PropertyTypeSetVector3>("vector to set");
            types.DescribeListedKind<PropertyTypeSetPosition>("position to set");
            types.DescribeListedKind<PropertyTypeSetShield>("shield to set");
        }
    }

    // The registration helpers above have internal linkage, so other files reach them only through
    // this call. It keeps no record of having run, and each call goes through every registration
    // again.
    void RegisterProperties()
    {
        Variables::RegisterVariables();
        RegisterAssetClasses();
        RegisterGetters();
        RegisterSetters();
        // Runs last, when the kinds listed under these bases have been registered.
        DescribePropertyKinds();
    }
}
