/*
 * Announces the value types, list picks, components and assets of the variable system under their
 * names, each with the catalogue entry that describes it. Value types go through RegisterValue,
 * which fills two registries: the node registration under the class name and ValueTypes under the
 * type identifier. The rest need only the node registration, because they are not values a
 * variable can hold. Values must be registered before a list or variable creates one by
 * identifier.
 */
#include "Framework/Variables/RegisterVariables.h"

#include "Engine/Scene/Component.h"
#include "Engine/Serialization/Asset.h"
#include "Framework/Common/Catalogue.h"
#include "Framework/Variables/GlobalListVariables.h"
#include "Framework/Variables/GlobalNameVariables.h"
#include "Framework/Variables/ListPick.h"
#include "Framework/Variables/LocalListVariables.h"
#include "Framework/Variables/LocalNameVariables.h"
#include "Framework/Variables/ValueTypes.h"
#include "Framework/Variables/Values.h"

namespace Veltrane::Runtime::Variables
{
    using Common::IconOverlay;
    using Common::RegisterNode;
    using Common::ThemeColor;

    namespace
    {
        // TValueClass is the wrapper stored in a variable and THeld the class it wraps, such as
        // ValueNumber around double. The name and TYPE_ID are separate keys: "ValueNumber" is the
        // "$type" in stored data, while "number" is what a list keeps as its m_TypeID.
        template <class TValueClass, class THeld>
        void RegisterValue(const std::string& name, Common::CatalogueEntry entry)
        {
            RegisterNode<TValueClass, TValue>(name, entry);
            // Create becomes the factory that ValueTypes::Create runs for this identifier. A
            // repeated call with the same class and identifier is ignored there, while another
            // class under a used identifier, or a second identifier for the same held class,
            // throws.
            ValueTypes::Register<TValueClass, THeld>(TValueClass::TYPE_ID, &TValueClass::Create);
        }
    }

    // The second template argument of RegisterNode is the base under which a class is registered:
    // TValue, TListPick, Engine::Component or Engine::Asset. In the entries, designated
    // initializers must follow the declaration order of the CatalogueEntry fields, so a new field
    // has to go in its proper place or the code will not compile.
    void RegisterVariables()
    {
        // Values are added to ValueTypes in the order of these calls, and ValueTypes::All lists
        // them in that order. Each one claims its held class, so no other value type can hold
        // double after this.
        RegisterValue<ValueNumber, double>(
            "ValueNumber", {.Title = "Number", .Category = "Number", .Description = "A decimal number",
                            .Icon = {"IconNumber", ThemeColor::Blue}});
        RegisterValue<ValueBool, bool>(
            "ValueBool", {.Title = "Boolean", .Category = "Boolean", .Description = "A true or false value",
                          .Icon = {"IconToggleOn", ThemeColor::Red}});
        RegisterValue<ValueString, std::string>(
            "ValueString", {.Title = "String", .Category = "String", .Description = "A text of characters",
                            .Icon = {"IconString", ThemeColor::Yellow}});
        RegisterValue<ValueColor, Engine::Color>(
            "ValueColor", {.Title = "Color", .Category = "Color", .Description = "A color with transparency",
                           .Icon = {"IconColor", ThemeColor::Yellow}});
        RegisterValue<ValueVector3, Engine::Vector3>(
            "ValueVector3", {.Title = "Vector 3", .Category = "Vector 3", .Description = "A position or direction in space",
                             .Icon = {"IconVector3", ThemeColor::Green}});
        // This and the two types after it refer to objects or assets instead of holding plain
        // data. Copying such a value shares what it refers to.
        RegisterValue<ValueGameObject, Engine::GameObject>(
            "ValueGameObject", {.Title = "Game Object", .Category = "Game Object",
                                .Description = "A reference to a game object of the scene",
                                .Icon = {"IconCubeSolid", ThemeColor::Blue}});
        RegisterValue<ValueSprite, Common::Sprite>(
            "ValueSprite", {.Title = "Sprite", .Category = "Sprite", .Description = "A reference to a Sprite asset",
                            .Icon = {"IconSprite", ThemeColor::Yellow}});
        RegisterValue<ValueTexture, Common::Texture>(
            "ValueTexture", {.Title = "Texture", .Category = "Texture",
                             .Description = "A reference to a Texture asset of any kind",
                             .Icon = {"IconTexture", ThemeColor::Yellow}});

        // Picks are registered under TListPick so that a field can store any of them by "$type".
        // They hold no DynamicValue and have no type identifier, so RegisterValue does not apply.
        RegisterNode<ListPickFirst, TListPick>(
            "ListPickFirst", {.Title = "First", .Category = "First", .Description = "The first item of the list"});
        RegisterNode<ListPickLast, TListPick>(
            "ListPickLast", {.Title = "Last", .Category = "Last", .Description = "The last item of the list"});
        RegisterNode<ListPickIndex, TListPick>(
            "ListPickIndex", {.Title = "Index", .Category = "Index", .Description = "The item at an index of the list"});

        // Local variables are components, so their data belongs to one game object. The slashes in
        // Category and MenuPath separate the levels of the path.
        RegisterNode<LocalNameVariables, Engine::Component>(
            "LocalNameVariables", {.Title = "Local Name Variables",
                                   .Category = "Variables/Local Name Variables",
                                   .Description = "Named variables carried by this game object",
                                   .Keywords = {"Variables", "Name", "Local"},
                                   .MenuPath = "Veltrane/Variables/Local Name Variables",
                                   .Icon = {"IconNameVariable", ThemeColor::Purple}});
        RegisterNode<LocalListVariables, Engine::Component>(
            "LocalListVariables", {.Title = "Local List Variables",
                                   .Category = "Variables/Local List Variables",
                                   .Description = "A list of values carried by this game object",
                                   .Keywords = {"Variables", "List", "Local", "Array"},
                                   .MenuPath = "Veltrane/Variables/Local List Variables",
                                   .Icon = {"IconListVariable", ThemeColor::Teal}});
        // Global variables are assets, not components, and their entries also give a DefaultName.
        // They share icon and color with their local counterparts, and the dot overlay is what
        // tells the two apart.
        RegisterNode<GlobalNameVariables, Engine::Asset>(
            "GlobalNameVariables", {.Title = "Global Name Variables",
                                    .Category = "Variables/Global Name Variables",
                                    .Description = "Named variables shared by the whole project",
                                    .Keywords = {"Variables", "Name", "Global"},
                                    .MenuPath = "Veltrane/Variables/Global Name Variables",
                                    .DefaultName = "Global Name Variables",
                                    .Icon = {"IconNameVariable", ThemeColor::Purple, IconOverlay::Dot}});
        RegisterNode<GlobalListVariables, Engine::Asset>(
            "GlobalListVariables", {.Title = "Global List Variables",
                                    .Category = "Variables/Global List Variables",
                                    .Description = "A list of values shared by the whole project",
                                    .Keywords = {"Variables", "List", "Global", "Array"},
                                    .MenuPath = "Veltrane/Variables/Global List Variables",
                                    .DefaultName = "Global List Variables",
                                    .Icon = {"IconListVariable", ThemeColor::Teal, IconOverlay::Dot}});
    }
}
