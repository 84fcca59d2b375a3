/*
 * Makes the custom events and instructions known to the scripting framework, pairing each class
 * with a name and a catalogue entry. One public function first registers the framework's own
 * scripting and properties, then the events, then the instructions. The two helpers and the
 * version constants are private to this source, so a new node is added by extending the matching
 * helper.
 */
#include "ScriptingNodes/RegisterScriptingNodes.h"

#include "ScriptingNodes/Events/Custom/EventBulletHit.h"
#include "ScriptingNodes/Events/Physics/EventTriggerEnterLayer.h"
#include "ScriptingNodes/Instructions/Logic/InstructionLogicRunRandomActions.h"
#include "ScriptingNodes/Instructions/Math/Text/InstructionTextToNumber.h"
#include "ScriptingNodes/Instructions/Physics3D/instructionLayerRaycastScreenCenter.h"
#include "ScriptingNodes/Instructions/Variables/InstructionVariablesCollectOptimized.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/Properties/RegisterProperties.h"
#include "Framework/VisualScripting/Event.h"
#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/RegisterVisualScripting.h"

namespace Veltrane::Runtime::ScriptingNodes
{
    namespace
    {
        using Common::CatalogueEntry;
        using Common::RegisterNode;
        using Common::ThemeColor;
        using VisualScripting::Event;
        using VisualScripting::Instruction;

        // Shared by the two events and the first three instructions, so changing it changes the
        // version of all five entries.
        constexpr Common::Version VERSION{1, 0, 0};
        // Kept apart from VERSION so that the two collectors can change version without the other
        // nodes.
        constexpr Common::Version COLLECT_VERSION{1, 0, 3};

        // Each registration names the node's class and its base, Event here, along with the class
        // name as text. The text isn't derived from the type, so renaming a class doesn't change
        // it.
        void RegisterEvents()
        {
            // Designated initializers must follow the order in which CatalogueEntry declares its
            // members, so a field added here goes in its place and not simply at the end. Keywords
            // and Parameters are left out and keep their defaults.
            RegisterNode<EventBulletHit, Event>(
                "EventBulletHit", CatalogueEntry{.Title = "On Bullet Hit",
                                                 .Category = "Custom/Weapons",
                                                 .Description = "Triggered when a bullet hits an object",
                                                 .Version = VERSION,
                                                 .Icon = {"IconTarget", ThemeColor::Red}});
            // The description is two adjacent literals that the compiler joins; the space that
            // ends the first keeps "and" and "enters" apart.
            RegisterNode<EventTriggerEnterLayer, Event>(
                "EventTriggerEnterLayer",
                CatalogueEntry{.Title = "On Trigger Enter Layer",
                               .Category = "Physics/On Trigger Enter Layer",
                               .Description = "Executed when a game object belongs to any of the layer mask values and "
                                              "enters the Trigger collider",
                               .Keywords = {"Pass", "Through", "Touch", "Collision", "Collide", "Mask", "Physics",
                                            "Belong", "Has"},
                               .Parameters = {{"Layer Mask", "A bitmask of Layer values"}},
                               .Version = VERSION,
                               .Icon = {"IconCubeSolid", ThemeColor::Green}});
        }

        // The same pattern as for the events, with Instruction as the base. A class that doesn't
        // derive from Instruction belongs in another helper.
        void RegisterInstructions()
        {
            // The parameters stand in the order in which the instruction serializes its fields:
            // the group, then the wait flag. Their labels are display texts that differ from the
            // field names, so renaming a field doesn't update them.
            RegisterNode<InstructionLogicRunRandomActions, Instruction>(
                "InstructionLogicRunRandomActions",
                CatalogueEntry{.Title = "Run Random Actions",
                               .Category = "Logic/Run Random Actions",
                               .Description = "Executes an random Actions in a group of actions.",
                               .Keywords = {"Execute", "Call", "Instruction", "Action", "Random"},
                               .Parameters = {{"Actions Group", "The Actions Group that is executed"},
                                              {"Wait Until Complete",
                                               "If true this instruction waits until the Actions object finishes running"}},
                               .Version = VERSION,
                               .Icon = {"IconActions", ThemeColor::Blue}});
            // The first parameter is the input that is read, the second the destination that is
            // written.
            RegisterNode<InstructionTextToNumber, Instruction>(
                "InstructionTextToNumber",
                CatalogueEntry{.Title = "Text To Number",
                               .Category = "Math/Text/Text To Number",
                               .Description = "Converts text value to number value",
                               .Keywords = {"Text", "String", "Number", "Convert"},
                               .Parameters = {{"Text", "The string value to convert"},
                                              {"Number", "The numeric object to set the result to"}},
                               .Version = VERSION,
                               .Icon = {"IconNumber", ThemeColor::Blue}});
            // The name keeps the lower-case first letter of the class, because that is the stored
            // name; capitalizing it would no longer match what has been stored.
            RegisterNode<instructionLayerRaycastScreenCenter, Instruction>(
                "instructionLayerRaycastScreenCenter",
                CatalogueEntry{.Title = "Layered Raycast to Screen Center",
                               .Category = "Physics 3D/Layered Raycast Screen Center",
                               .Description = "Gets the worldspace position of the cursor as a Vector3 with a layermask.",
                               .Keywords = {"Ray", "Raycast", "Store", "Position"},
                               .Parameters = {{"LayerMask", "The LayerMask included in the raycast"},
                                              {"Position", "The variable to store the Vector3 in"}},
                               .Version = VERSION,
                               .Icon = {"IconVector3", ThemeColor::Yellow}});
            // The collectors live in the VisualScripting namespace, unlike the nodes above, so the
            // type is qualified while the registered name stays the bare class name.
            RegisterNode<VisualScripting::InstructionVariablesCollectCharactersOptimized, Instruction>(
                "InstructionVariablesCollectCharactersOptimized",
                CatalogueEntry{.Title = "Collect Characters [Optimized]",
                               .Category = "Variables/Collect Characters [Optimized]",
                               .Description = "Optimized version of the default 'Collect Characters' instruction",
                               .Version = COLLECT_VERSION,
                               .Icon = {"IconCharacter", ThemeColor::Teal}});
            // Mirrors the characters entry in all but type, texts and icon name, so a change to
            // the shared version or colour concerns both.
            RegisterNode<VisualScripting::InstructionVariablesCollectMarkersOptimized, Instruction>(
                "InstructionVariablesCollectMarkersOptimized",
                CatalogueEntry{.Title = "Collect Markers [Optimized]",
                               .Category = "Variables/Collect Markers [Optimized]",
                               .Description = "Optimized version of the default 'Collect Markers' instruction",
                               .Version = COLLECT_VERSION,
                               .Icon = {"IconMarker", ThemeColor::Teal}});
        }
    }

    void RegisterScriptingNodes()
    {
        // The framework comes first because the nodes below derive from its Event and Instruction
        // and hold its properties. No flag guards these steps: each call repeats all four, so a
        // repeated call stays harmless only as long as every registration tolerates being made
        // twice.
        VisualScripting::RegisterVisualScripting();
        Common::RegisterProperties();
        RegisterEvents();
        RegisterInstructions();
    }
}
