/*
 * Enters the melee conditions, events and instructions into the framework's node catalogue,
 * pairing each class with its base type, a name string and the text and icon that describe it.
 * RegisterMeleeScripting is the way in from other code; it calls three file-local helpers, one for
 * each kind of node. Every helper is a flat run of RegisterNode calls that pass no results to one
 * another, so a new node needs just one more call in the helper for its base. What a node does
 * when it runs is decided in its own class; the entries here hold only descriptive data, which has
 * to be kept in step with those classes by hand.
 */
#include "Melee/Runtime/VisualScripting/RegisterMeleeScripting.h"

#include "Melee/Runtime/VisualScripting/Conditions/MeleeConditions.h"
#include "Melee/Runtime/VisualScripting/Events/MeleeEvents.h"
#include "Melee/Runtime/VisualScripting/Instructions/MeleeInstructions.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/VisualScripting/Condition.h"
#include "Framework/VisualScripting/Event.h"
#include "Framework/VisualScripting/Instruction.h"

#include <string>
#include <utility>
#include <vector>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        using Common::CatalogueEntry;
        using Common::IconOverlay;
        using Common::RegisterNode;
        using Common::ThemeColor;
        using Notes = std::vector<std::pair<std::string, std::string>>;

        // Shared by the block, break and parry time conditions, so an edit here changes the notes
        // of all three. The vector of strings is built during static initialisation, which means
        // RegisterMeleeScripting must not be called from another source file's static initialiser:
        // the order between files is not fixed and the list could still be unbuilt.
        const Notes TIME_NOTES{{"Character", "The Character targeted"},
                               {"Time", "The maximum time for this condition to be true"}};

        // Registers the nine conditions. The second template argument is the Condition base,
        // brought in by a using that is local to this function, just as the other two helpers do
        // with their own base. None of these entries names a Version, so that member keeps
        // whatever default CatalogueEntry gives it.
        void RegisterConditions()
        {
            using VisualScripting::Condition;
            // The pattern repeated through the whole file: the name string spells the class name
            // exactly, but the compiler does not check that, so renaming a class means editing the
            // string too. The last segment of Category always repeats Title, and the two must be
            // changed together. Designated initialisers have to follow the declaration order of
            // CatalogueEntry's members; swapping, say, Keywords and Description would not compile.
            // As the entry words it, a limit of 0.5 accepts a block 0.3 seconds ago and rejects
            // one 0.8 seconds ago.
            RegisterNode<ConditionMeleeCompareTimeLastBlock, Condition>(
                "ConditionMeleeCompareTimeLastBlock",
                CatalogueEntry{.Title = "Time since Last Block",
                               .Category = "Melee/Time since Last Block",
                               .Description = "Returns true if the time since the last blocked attack is less than a value",
                               .Keywords = {"Combat", "Melee", "Block", "Defend"},
                               .Parameters = TIME_NOTES,
                               .Icon = {"IconShieldOutline", ThemeColor::Blue}});
            // Uses the same notes and the same less-than wording as the block condition, but
            // concerns a broken guard rather than a held one. The extra keywords "Broken" and
            // "Destroy" and the red icon keep it apart from its two siblings.
            RegisterNode<ConditionMeleeCompareTimeLastBreak, Condition>(
                "ConditionMeleeCompareTimeLastBreak",
                CatalogueEntry{.Title = "Time since Last Break",
                               .Category = "Melee/Time since Last Break",
                               .Description = "Returns true if the time since the last broken attack is less than a value",
                               .Keywords = {"Combat", "Melee", "Block", "Defend", "Broken", "Destroy"},
                               .Parameters = TIME_NOTES,
                               .Icon = {"IconShieldOutline", ThemeColor::Red}});
            // Shares its blue outlined shield with the block condition; the dot overlay is the
            // only difference between the two icons, so dropping it would make them look the same.
            RegisterNode<ConditionMeleeCompareTimeLastParry, Condition>(
                "ConditionMeleeCompareTimeLastParry",
                CatalogueEntry{.Title = "Time since Last Parry",
                               .Category = "Melee/Time since Last Parry",
                               .Description = "Returns true if the time since the last parried attack is less than a value",
                               .Keywords = {"Combat", "Melee", "Block", "Defend"},
                               .Parameters = TIME_NOTES,
                               .Icon = {"IconShieldOutline", ThemeColor::Blue, IconOverlay::Dot}});
            // Needs its own note list because the second input is a weapon to compare with, not a
            // time limit as in the conditions above.
            RegisterNode<ConditionMeleeHasEquipped, Condition>(
                "ConditionMeleeHasEquipped",
                CatalogueEntry{.Title = "Has Equipped Melee",
                               .Category = "Melee/Has Equipped Melee",
                               .Description = "Returns true if the Character has a specific Melee Weapon equipped",
                               .Keywords = {"Combat", "Melee"},
                               .Parameters = {{"Character", "The targeted Character"},
                                              {"Weapon", "The Melee Weapon to check if it is equipped"}},
                               .Icon = {"IconMeleeSword", ThemeColor::Blue}});
            // Several phases may be chosen and one match is enough: with strike and recovery
            // selected, a character in recovery passes and one still in anticipation does not. The
            // keywords name the single phases so that a search for one of them can lead here.
            RegisterNode<ConditionMeleeInPhase, Condition>(
                "ConditionMeleeInPhase",
                CatalogueEntry{.Title = "In Attack Phase",
                               .Category = "Melee/In Attack Phase",
                               .Description = "Returns true if the character is in any of the specified attack phases",
                               .Keywords = {"Combat", "Melee", "Attack", "Anticipation", "Strike", "Activation",
                                            "Recovery"},
                               .Parameters = {{"Character", "The targeted Character"},
                                              {"Phases", "The attack phases the character might be in"}},
                               .Icon = {"IconMeleeSword", ThemeColor::Green}});
            // Keywords and the note are the shared base's, for both input conditions.
            const std::vector<std::string> inputKeywords{"Combat", "Melee", "Input", "Direction"};
            // The doubled braces are needed even for a single note: the outer pair is the list,
            // the inner pair is one name with its text. Both locals are const and are used by the
            // next two registrations, so a change to either reaches both conditions.
            const Notes inputNotes{{"Character", "The Character from which to calculate the direction"}};
            // Filed under "Input" rather than "Melee", along with the next condition, because it
            // looks at what the user is pressing and not at the combat state. The "Melee" keyword
            // still ties it to the rest of the set.
            RegisterNode<ConditionMeleeInputToTarget, Condition>(
                "ConditionMeleeInputToTarget",
                CatalogueEntry{.Title = "Push to Target",
                               .Category = "Input/Push to Target",
                               .Description = "Returns true if the user is pressing forward towards the Character's Target",
                               .Keywords = inputKeywords,
                               .Parameters = inputNotes,
                               .Icon = {"IconMeleeSword", ThemeColor::Yellow, IconOverlay::ArrowRight}});
            // Differs from the previous entry in its texts and in the arrow, which points left
            // instead of right. It is not the negation of that condition: when the user presses
            // nothing, neither description holds, so a graph that needs "not pushing" should
            // negate the other one instead of using this.
            RegisterNode<ConditionMeleeInputAgainstTarget, Condition>(
                "ConditionMeleeInputAgainstTarget",
                CatalogueEntry{.Title = "Pull from Target",
                               .Category = "Input/Pull from Target",
                               .Description = "Returns true if the user is pressing backwards against the Character's Target",
                               .Keywords = inputKeywords,
                               .Parameters = inputNotes,
                               .Icon = {"IconMeleeSword", ThemeColor::Yellow, IconOverlay::ArrowLeft}});
            // Concerns the guard as it is now, whereas the block time condition concerns an attack
            // that was already blocked. A character who has raised the guard but has not been
            // struck can pass this one without passing the other.
            RegisterNode<ConditionMeleeIsBlocking, Condition>(
                "ConditionMeleeIsBlocking",
                CatalogueEntry{.Title = "Is Blocking",
                               .Category = "Melee/Is Blocking",
                               .Description = "Returns true if the specified Character is blocking attacks",
                               .Keywords = {"Combat", "Melee", "Block", "Defend"},
                               .Parameters = {{"Character", "The Character that might be blocking attacks"}},
                               .Icon = {"IconShieldSolid", ThemeColor::Green}});
            // Reports on the last attempt, so it is meant to be read after something has tried to
            // cancel, such as InstructionMeleeTryCancel. The two entries carry the same icon,
            // colour and cross, which marks them as a pair.
            RegisterNode<ConditionMeleeWasCanceled, Condition>(
                "ConditionMeleeWasCanceled",
                CatalogueEntry{.Title = "Last Cancel Successful",
                               .Category = "Melee/Last Cancel Successful",
                               .Description = "Returns true if the last attempt to cancel a skill was successful",
                               .Keywords = {"Combat", "Melee", "Attack"},
                               .Parameters = {{"Character",
                                               "The Character that might have attempted to cancel its skill"}},
                               .Icon = {"IconMeleeSkill", ThemeColor::Red, IconOverlay::Cross}});
        }

        // Registers the five events, with Event as the base type. Only the two input events supply
        // Parameters; the other three leave the member out, and it then takes its default, as
        // Version does in all five.
        void RegisterEvents()
        {
            using VisualScripting::Event;
            // Paired with the unequip event below: both use the sword icon, with blue for taking a
            // weapon and red for removing it. The instructions that equip and unequip follow the
            // same colours.
            RegisterNode<EventMeleeEquipWeapon, Event>(
                "EventMeleeEquipWeapon",
                CatalogueEntry{.Title = "On Equip Weapon",
                               .Category = "Melee/On Equip Weapon",
                               .Description = "Executed when the Character equips a new Melee Weapon",
                               .Keywords = {"Equip", "Unsheathe", "Take", "Sword", "Melee"},
                               .Icon = {"IconMeleeSword", ThemeColor::Blue}});
            // Counterpart of the equip event. Keywords such as "Sword" and "Melee" are repeated on
            // purpose in both lists, since each entry carries its own and nothing is inherited
            // from a neighbour.
            RegisterNode<EventMeleeUnequipWeapon, Event>(
                "EventMeleeUnequipWeapon",
                CatalogueEntry{.Title = "On Unequip Weapon",
                               .Category = "Melee/On Unequip Weapon",
                               .Description = "Executed when the Character removes a new Melee Weapon",
                               .Keywords = {"Unequip", "sheathe", "Take", "Sword", "Melee"},
                               .Icon = {"IconMeleeSword", ThemeColor::Red}});
            // Tied to the start of a charge command, not to its release, according to the
            // description. The single note documents the key, the one setting that this event and
            // the execute event describe.
            RegisterNode<EventMeleeOnInputCharge, Event>(
                "EventMeleeOnInputCharge",
                CatalogueEntry{.Title = "On Input Charge",
                               .Category = "Melee/On Input Charge",
                               .Description = "Executed when the Character starts to run a Charge input command",
                               .Keywords = {"Charge", "Input", "Melee", "Execute", "Hold", "Load"},
                               .Parameters = {{"Key", "The key being used as a Charge command"}},
                               .Icon = {"IconMeleeInputCharge", ThemeColor::Yellow}});
            // Sits beside the charge event and lists "Charge" among its keywords as well, so a
            // search for that word can turn up both halves of the input pair. The icon name and
            // colour are what separate them at a glance.
            RegisterNode<EventMeleeOnInputExecute, Event>(
                "EventMeleeOnInputExecute",
                CatalogueEntry{.Title = "On Input Execute",
                               .Category = "Melee/On Input Execute",
                               .Description = "Executed when the Character starts to run the Execute input command",
                               .Keywords = {"Charge", "Input", "Melee", "Attack", "Strike"},
                               .Parameters = {{"Key", "The key being used as an Execute command"}},
                               .Icon = {"IconMeleeInputExecute", ThemeColor::Green}});
            // Described from the receiving side: the trigger that owns the event is the one
            // struck, not the character whose skill lands. Logic for the attacker therefore does
            // not belong on this event.
            RegisterNode<EventMeleeHit, Event>(
                "EventMeleeHit", CatalogueEntry{.Title = "On Melee Hit",
                                                .Category = "Melee/On Melee Hit",
                                                .Description = "Executed when the Trigger receives a hit from a melee Skill",
                                                .Keywords = {"Active", "Disable", "Inactive"},
                                                .Icon = {"IconReaction", ThemeColor::Red}});
        }
        // Registers the eighteen instructions. Their categories have a middle segment that the
        // conditions and events lack, one of Equip, Input, Skills or Defense, so a new instruction
        // should pick one of these to be grouped with its relatives.
        void RegisterInstructions()
        {
            using VisualScripting::Instruction;
            // One value for every instruction below. Changing it moves all eighteen at once; to
            // raise the version of a single instruction, give that entry its own Common::Version
            // instead of editing this constant.
            constexpr Common::Version VERSION{0, 0, 1};
            // The three notes follow the fields the class stores: the character from the shared
            // base, then the weapon and the model. The model is optional and defaults to none, so
            // an instruction left at its defaults has no model to hand over. Running it finishes
            // only with the equip, which lets later instructions rely on that step being over.
            RegisterNode<InstructionMeleeEquipWeapon, Instruction>(
                "InstructionMeleeEquipWeapon",
                CatalogueEntry{.Title = "Equip Melee Weapon",
                               .Category = "Melee/Equip/Equip Melee Weapon",
                               .Description = "Equips a Melee Weapon on the targeted Character if possible",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"Character", "The Character reference equipping the weapon"}, {"Weapon", "The weapon reference to equip"}, {"Model", "The optional 3D model instance"}},
                               .Version = VERSION,
                               .Icon = {"IconMeleeSword", ThemeColor::Blue, IconOverlay::Plus},});
            // Takes no model, unlike the equip entry, because the class stores only a character
            // and a weapon. It also finishes with the action it starts, so an unequip followed by
            // an equip runs one after the other.
            RegisterNode<InstructionMeleeUnequipWeapon, Instruction>(
                "InstructionMeleeUnequipWeapon",
                CatalogueEntry{.Title = "Unequip Melee Weapon",
                               .Category = "Melee/Equip/Unequip Melee Weapon",
                               .Description = "Unequip a Melee Weapon from the targeted Character if possible",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"Character", "The Character reference unequipping the weapon"}, {"Weapon", "The weapon reference to unequip"}},
                               .Version = VERSION,
                               .Icon = {"IconMeleeSword", ThemeColor::Red, IconOverlay::Cross},});
            // Queues a press on the stance's buffer instead of starting a charge directly, so the
            // effect depends on what the stance later does with the buffered input. The key is a
            // plain enum value, A unless set, and not a property worked out from the run's
            // arguments.
            RegisterNode<InstructionMeleeInputCharge, Instruction>(
                "InstructionMeleeInputCharge",
                CatalogueEntry{.Title = "Input Charge",
                               .Category = "Melee/Input/Input Charge",
                               .Description = "Queues a charging Melee input command on a Character",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"Character", "The Character reference"}, {"Key", "The Input key value"}},
                               .Version = VERSION,
                               .Icon = {"IconMeleeInputCharge", ThemeColor::Blue},});
            // Same shape as the charge instruction, with the same default key A, but it buffers an
            // execute press. The two are separate classes, so changing the key on one has no
            // effect on the other.
            RegisterNode<InstructionMeleeInputExecute, Instruction>(
                "InstructionMeleeInputExecute",
                CatalogueEntry{.Title = "Input Execute",
                               .Category = "Melee/Input/Input Execute",
                               .Description = "Queues an execution Melee input command on a particular Character",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"Character", "The Character reference"}, {"Key", "The Input key value"}},
                               .Version = VERSION,
                               .Icon = {"IconMeleeInputExecute", ThemeColor::Green},});
            // Adjusts how long the presses queued by the two instructions above stay usable. The
            // value is a decimal property in seconds and starts as the constant 0.5: with that
            // window, a press is still usable after 0.3 seconds and has lapsed after 0.8.
            RegisterNode<InstructionMeleeInputSetBuffer, Instruction>(
                "InstructionMeleeInputSetBuffer",
                CatalogueEntry{.Title = "Set Buffer Window",
                               .Category = "Melee/Input/Set Buffer Window",
                               .Description = "Sets the maximum time for an input to register before it can be executed",
                               .Keywords = {"Melee", "Combat", "Buffer", "Window"},
                               .Parameters = {{"Character", "The Character reference"}, {"Buffer Window", "The time of the Buffer Window, in seconds"}},
                               .Version = VERSION,
                               .Icon = {"IconTimer", ThemeColor::Yellow},});
            // Character is the one who reacts, and Attacker is only the source attributed to the
            // reaction; mixing them up would play it on the wrong side. The reaction asset is held
            // directly as a shared pointer, while the attacker is a property resolved from the
            // run's arguments.
            RegisterNode<InstructionMeleeReact, Instruction>(
                "InstructionMeleeReact",
                CatalogueEntry{.Title = "Play Melee Reaction",
                               .Category = "Melee/Skills/Play Melee Reaction",
                               .Description = "Plays a Melee Reaction on a Character",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"Character", "The Character that plays the Melee Reaction"},
                                              {"Attacker", "The Character set as the attacker"},
                                              {"Reaction", "The Melee Reaction asset played"}},
                               .Version = VERSION,
                               .Icon = {"IconReaction", ThemeColor::Yellow}});
            // First of three resets that share a layout and differ in which stored time they
            // clear. Each needs only the character, since the time lives on that character's
            // combat component. It is the counterpart of the condition that tests the time since
            // the last block.
            RegisterNode<InstructionMeleeResetBlockTime, Instruction>(
                "InstructionMeleeResetBlockTime",
                CatalogueEntry{.Title = "Reset Block Time",
                               .Category = "Melee/Skills/Reset Block Time",
                               .Description = "Resets the registered time of the last blocked attack",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"Character", "The Character reference resetting the value"}},
                               .Version = VERSION,
                               .Icon = {"IconShieldSolid", ThemeColor::Blue, IconOverlay::Hourglass},});
            // Clears the break time only; the block and parry times are left for the neighbouring
            // instructions, so a full reset takes all three. Red matches the colour of the break
            // time condition.
            RegisterNode<InstructionMeleeResetBreakTime, Instruction>(
                "InstructionMeleeResetBreakTime",
                CatalogueEntry{.Title = "Reset Break Time",
                               .Category = "Melee/Skills/Reset Break Time",
                               .Description = "Resets the registered time of the last broken attack",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"Character", "The Character reference resetting the value"}},
                               .Version = VERSION,
                               .Icon = {"IconShieldSolid", ThemeColor::Red, IconOverlay::Hourglass},});
            // Green is the only thing that distinguishes this icon from the block and break
            // resets, which use the same solid shield and hourglass.
            RegisterNode<InstructionMeleeResetParryTime, Instruction>(
                "InstructionMeleeResetParryTime",
                CatalogueEntry{.Title = "Reset Parry Time",
                               .Category = "Melee/Skills/Reset Parry Time",
                               .Description = "Resets the registered time of the last parried attack",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"Character", "The Character reference resetting the value"}},
                               .Version = VERSION,
                               .Icon = {"IconShieldSolid", ThemeColor::Green, IconOverlay::Hourglass},});
            // Works on the skill that is running, not on a stored time like the three resets
            // above. Once the record of what was struck is forgotten, a target already hit by this
            // skill is no longer remembered as hit.
            RegisterNode<InstructionMeleeResetHitsBuffer, Instruction>(
                "InstructionMeleeResetHitsBuffer",
                CatalogueEntry{.Title = "Reset Skill Hits",
                               .Category = "Melee/Skills/Reset Skill Hits",
                               .Description = "Resets the hit performed by the ongoing Skill",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"Character", "The Character reference resetting the hit buffer"}},
                               .Version = VERSION,
                               .Icon = {"IconMeleeSkill", ThemeColor::TextLight, IconOverlay::Cross},});
            // The clamp mentioned in the note is done by the combat component, not by the
            // instruction, so out-of-range values may be passed in. With a maximum of 40, the
            // default constant 99 ends up as 40, and -5 ends up as 0; this makes the default act
            // as a refill for any maximum up to 99.
            RegisterNode<InstructionMeleeSetDefense, Instruction>(
                "InstructionMeleeSetDefense",
                CatalogueEntry{.Title = "Set Defense",
                               .Category = "Melee/Defense/Set Defense",
                               .Description = "Sets the current defensive value of a Shield on a Character",
                               .Keywords = {"Melee", "Combat", "Shield", "Defense", "Block"},
                               .Parameters = {{"Character", "The Character that has a defensive combat value"}, {"Value", "The new defense value, clamped between 0 and the maximum defense value"}},
                               .Version = VERSION,
                               .Icon = {"IconShieldSolid", ThemeColor::TextLight, IconOverlay::Dot},});
            // Has no Character note because the class derives straight from Instruction and acts
            // on a storage location, not on a character. The value is stored only when it is a
            // melee Shield; with another kind of shield the destination is not written.
            RegisterNode<InstructionMeleeSetShield, Instruction>(
                "InstructionMeleeSetShield",
                CatalogueEntry{.Title = "Set Shield",
                               .Category = "Melee/Defense/Set Shield",
                               .Description = "Sets the Shield value",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"To", "The location where to store the Shield"}, {"Shield", "The Shield asset reference"}},
                               .Version = VERSION,
                               .Icon = {"IconShieldOutline", ThemeColor::Red},});
            // The skill counterpart of Set Shield, also without a character. It stores a reference
            // for later use and does not play anything; playing is the job of the next
            // instruction.
            RegisterNode<InstructionMeleeSetSkill, Instruction>(
                "InstructionMeleeSetSkill",
                CatalogueEntry{.Title = "Set Skill",
                               .Category = "Melee/Skills/Set Skill",
                               .Description = "Sets the Skill value",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"To", "The location where to store the Skill"}, {"Skill", "The Skill asset reference"}},
                               .Version = VERSION,
                               .Icon = {"IconMeleeSkill", ThemeColor::Green},});
            // Goes around the combos, so it does not depend on a buffered key as the input
            // instructions do. The target is optional and defaults to none. Its icon is identical
            // to that of Set Skill, which leaves the title to tell the two apart.
            RegisterNode<InstructionMeleeSkill, Instruction>(
                "InstructionMeleeSkill",
                CatalogueEntry{.Title = "Play Melee Skill",
                               .Category = "Melee/Skills/Play Melee Skill",
                               .Description = "Plays a Skill on a Character regardless of the weapon or state",
                               .Keywords = {"Melee", "Combat"},
                               .Parameters = {{"Character", "The Character that plays the Skill"}, {"Target", "Optional reference object set as the Target of the Skill"}, {"Skill", "The Skill asset reference to run"}},
                               .Version = VERSION,
                               .Icon = {"IconMeleeSkill", ThemeColor::Green},});
            // Worded as an attempt: a graph that depends on the guard being up should test Is
            // Blocking afterwards instead of assuming that this succeeded. The solid green shield
            // is the same icon that condition uses.
            RegisterNode<InstructionMeleeStartBlocking, Instruction>(
                "InstructionMeleeStartBlocking",
                CatalogueEntry{.Title = "Start Blocking",
                               .Category = "Melee/Defense/Start Blocking",
                               .Description = "Attempts to start blocking with the Melee stance",
                               .Keywords = {"Melee", "Combat", "Shield", "Parry", "Deflect", "Block"},
                               .Parameters = {{"Character", "The Character that starts blocking"}},
                               .Version = VERSION,
                               .Icon = {"IconShieldSolid", ThemeColor::Green},});
            // Ends what Start Blocking began, with the same keywords so that a search finds both.
            // The guard is not lowered by Start Blocking finishing; it takes this instruction or
            // something else in the stance to bring it down.
            RegisterNode<InstructionMeleeStopBlocking, Instruction>(
                "InstructionMeleeStopBlocking",
                CatalogueEntry{.Title = "Stop Blocking",
                               .Category = "Melee/Defense/Stop Blocking",
                               .Description = "Attempts to stop blocking with the Melee stance",
                               .Keywords = {"Melee", "Combat", "Shield", "Parry", "Deflect", "Block"},
                               .Parameters = {{"Character", "The Character that stops blocking"}},
                               .Version = VERSION,
                               .Icon = {"IconShieldOutline", ThemeColor::Red},});
            // May leave the action running, since it only tries; Last Cancel Successful is the
            // condition to ask about the outcome. It does not pick between charge, skill and
            // reaction, which is why this entry, alone in the file, fills in Example with advice
            // to check the current phase first.
            RegisterNode<InstructionMeleeTryCancel, Instruction>(
                "InstructionMeleeTryCancel",
                CatalogueEntry{.Title = "Try Cancel Skill",
                               .Category = "Melee/Skills/Try Cancel Skill",
                               .Description = "Attempts to cancel an ongoing Charge, Skill or Reaction being executed by a character",
                               .Keywords = {"Melee", "Combat", "Skill", "Stop", "Reaction", "Charge"},
                               .Parameters = {{"Character", "The Character reference using a Charge, Skill or Reaction"}},
                               .Version = VERSION,
                               .Icon = {"IconMeleeSkill", ThemeColor::Red, IconOverlay::Cross},
                               .Example = "If you want to cancel only a specific phase (like a Reaction) check whether the current phase being played is that one",});
            // The phase setting offers two end points, not every phase: FinishStrike, the default,
            // waits until the strike is over, and FinishRecovery waits until the recovery is over
            // as well. Choosing the second therefore holds up the following instructions for
            // longer within the same skill.
            RegisterNode<InstructionMeleeWaitSkill, Instruction>(
                "InstructionMeleeWaitSkill",
                CatalogueEntry{.Title = "Wait until Phase",
                               .Category = "Melee/Skills/Wait until Phase",
                               .Description = "Waits until the current Skill's phase reaches the chosen one",
                               .Keywords = {"Melee", "Combat", "Anticipation", "Strike", "Recovery", "Finish", "Combo", "Skill"},
                               .Parameters = {{"Character", "The Character reference"}, {"Phase", "The Phase which waits to"}},
                               .Version = VERSION,
                               .Icon = {"IconMeleeSkill", ThemeColor::Yellow, IconOverlay::Hourglass},});
        }
    }

    // Keeps no flag of having run, so a second call would submit all thirty-two entries again;
    // callers should invoke it once, after static initialisation is complete.
    void RegisterMeleeScripting()
    {
        // The three helpers share no state that any of them changes, so nothing in this file
        // depends on conditions being entered before events or instructions.
        RegisterConditions();
        RegisterEvents();
        RegisterInstructions();
    }
}
