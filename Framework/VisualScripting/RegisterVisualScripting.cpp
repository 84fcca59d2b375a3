#include "Framework/VisualScripting/RegisterVisualScripting.h"

#include "Framework/VisualScripting/Actions.h"
#include "Framework/VisualScripting/Trigger.h"

#include "Framework/Common/Catalogue.h"

#include "Engine/Scene/Component.h"

namespace Veltrane::Runtime::VisualScripting
{
    void RegisterVisualScripting()
    {
        Common::RegisterCommon();

        Common::RegisterNode<Trigger, Engine::Component>(
            "Trigger", {.Title = "Trigger",
                        .Category = "Visual Scripting/Trigger",
                        .Description = "Runs its Instructions when its Event is raised",
                        .Keywords = {"Event", "Run", "Execute", "Instructions", "Command"},
                        .MenuPath = "Veltrane/Visual Scripting/Trigger",
                        .Icon = {"IconTrigger", Common::ThemeColor::Yellow},
                        .ExecutionOrder = 1});
        Common::RegisterNode<Actions, Engine::Component>(
            "Actions", {.Title = "Actions",
                        .Category = "Visual Scripting/Actions",
                        .Description = "A list of Instructions that other nodes run on request",
                        .Keywords = {"Run", "Execute", "Instructions", "Call"},
                        .MenuPath = "Veltrane/Visual Scripting/Actions",
                        .Icon = {"IconActions", Common::ThemeColor::Blue}});
    }
}
