/*
 * Ties six node classes to the catalogue: one condition, two events and three instructions. Each
 * call passes the class and its base kind as template arguments, then a string key equal to the
 * class name, then the entry with its texts and icon. The last part of each Category path repeats
 * the Title, so a renamed node needs both changed. The entries draw their search words from two
 * shared lists, one for processor nodes and one for goal nodes.
 */
#include "Behavior/Runtime/VisualScripting/RegisterBehaviorScripting.h"

#include "Behavior/Runtime/VisualScripting/ConditionProcessorIsRunning.h"
#include "Behavior/Runtime/VisualScripting/EventProcessor.h"
#include "Behavior/Runtime/VisualScripting/InstructionActionPlanGoal.h"
#include "Behavior/Runtime/VisualScripting/InstructionProcessorUpdate.h"
#include "Framework/Common/Catalogue.h"

#include <string>
#include <vector>

namespace Veltrane::Runtime::Behavior
{
    namespace
    {
        // Both lists are built during static initialization. RegisterBehaviorScripting must
        // therefore run after that, for example from main; a static initializer in another source
        // file could call it before the lists exist.
        const std::vector<std::string> PROCESSOR_KEYWORDS{"AI",   "Behavior Tree", "State Machine", "Utility",
                                                          "Need", "Goal",          "Plan",          "GOAP"};
        const std::vector<std::string> GOAL_KEYWORDS{"AI", "Action", "Goal", "Plan", "GOAP"};
    }

    void RegisterBehaviorScripting()
    {
        // The condition reads a processor without changing it, hence one parameter. Its key is a
        // plain string, so renaming the class does not change it and the compiler does not compare
        // the two.
        Common::RegisterNode<ConditionProcessorIsRunning, VisualScripting::Condition>(
            "ConditionProcessorIsRunning",
            {.Title = "Is Processor Running",
             .Category = "Behavior/Is Processor Running",
             .Description = "Returns true if the Processor is in a Running state",
             .Keywords = PROCESSOR_KEYWORDS,
             .Parameters = {{"Processor", "The reference to the Processor component"}},
             .Icon = {"IconProcessor", Common::ThemeColor::Blue}});
        // Designated initializers may leave members out, as Parameters is here, but those given
        // must keep their declared order, so Icon stays after Keywords.
        Common::RegisterNode<EventProcessorStart, VisualScripting::Event>(
            "EventProcessorStart", {.Title = "On Processor Start",
                                    .Category = "Behavior/On Processor Start",
                                    .Description = "Executed when the Processor starts a new execution",
                                    .Keywords = PROCESSOR_KEYWORDS,
                                    .Icon = {"IconProcessor", Common::ThemeColor::Green}});
        Common::RegisterNode<EventProcessorFinish, VisualScripting::Event>(
            "EventProcessorFinish", {.Title = "On Processor Finish",
                                     .Category = "Behavior/On Processor Finish",
                                     .Description = "Executed when the Processor finishes its current execution",
                                     .Keywords = PROCESSOR_KEYWORDS,
                                     .Icon = {"IconProcessor", Common::ThemeColor::Red}});
        // The extra "Action Plan" part in Category groups this node with its removing counterpart.
        // The four parameters match the four values that the instruction stores.
        Common::RegisterNode<InstructionActionPlanAddGoal, VisualScripting::Instruction>(
            "InstructionActionPlanAddGoal",
            {.Title = "Add Goal",
             .Category = "Behavior/Action Plan/Add Goal",
             .Description = "Adds a new Goal to the specified Action Plan",
             .Keywords = GOAL_KEYWORDS,
             .Parameters = {{"Processor", "The targeted Processor component"},
                            {"Action Plan", "The Action Plan asset to set the goal"},
                            {"Name", "Name identifier of the goal"},
                            {"Weight", "The weight the goal has when calculating the plan"}},
             .Icon = {"IconActionPlanOutline", Common::ThemeColor::Green, Common::IconOverlay::Plus}});
        // A goal is removed by its name alone, so this entry has no Weight.
        Common::RegisterNode<InstructionActionPlanRemoveGoal, VisualScripting::Instruction>(
            "InstructionActionPlanRemoveGoal",
            {.Title = "Remove Goal",
             .Category = "Behavior/Action Plan/Remove Goal",
             .Description = "Removes an existing Goal from the specified Action Plan",
             .Keywords = GOAL_KEYWORDS,
             .Parameters = {{"Processor", "The targeted Processor component"},
                            {"Action Plan", "The Action Plan asset to remove the goal"},
                            {"Name", "Name identifier of the goal"}},
             .Icon = {"IconActionPlanOutline", Common::ThemeColor::Red, Common::IconOverlay::Minus}});
        // The iteration happens just for a processor in Manual mode; in another mode the
        // instruction refuses and the processor is not ticked.
        Common::RegisterNode<InstructionProcessorUpdate, VisualScripting::Instruction>(
            "InstructionProcessorUpdate", {.Title = "Processor Update",
                                           .Category = "Behavior/Processor Update",
                                           .Description = "Manually executes a new iteration on a Processor",
                                           .Keywords = PROCESSOR_KEYWORDS,
                                           .Parameters = {{"Processor", "The targeted Processor component"}},
                                           .Icon = {"IconProcessor", Common::ThemeColor::Blue}});
    }
}
