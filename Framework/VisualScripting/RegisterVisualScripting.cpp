/*
 * Makes the scripting types known to the engine's type registry and the node catalogue. The shared
 * registrations run first, then the three polymorphic kinds get their descriptions, then the two
 * components are registered with what an editor shows for them.
 */
#include "Framework/VisualScripting/RegisterVisualScripting.h"

#include "Framework/VisualScripting/Actions.h"
#include "Framework/VisualScripting/Condition.h"
#include "Framework/VisualScripting/Event.h"
#include "Framework/VisualScripting/Instruction.h"
#include "Framework/VisualScripting/Trigger.h"

#include "Framework/Common/Catalogue.h"

#include "Engine/Scene/Component.h"
#include "Engine/Serialization/TypeRegistry.h"

namespace Veltrane::Runtime::VisualScripting
{
    void RegisterVisualScripting()
    {
        Common::RegisterCommon();

        Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
        // Each kind is described by its abstract base, with a phrase for it and the stored field
        // that takes it; those field names repeat the keys used in Serialize, so a renamed key has
        // to change here too.
        types.DescribeKind<Instruction>("an instruction", "instructions go in m_Instructions lists");
        types.DescribeKind<Condition>("a condition", "conditions go in m_Conditions lists");
        types.DescribeKind<Event>("an event", "events go in a trigger's m_TriggerEvent");

        // The execution order here repeats the 1 that Trigger::ExecutionOrder answers; change both
        // together. Designated initializers must follow the declaration order of the struct's
        // fields.
        Common::RegisterNode<Trigger, Engine::Component>(
            "Trigger", {.Title = "Trigger",
                        .Category = "Visual Scripting/Trigger",
                        .Description = "Runs its Instructions when its Event is raised",
                        .Keywords = {"Event", "Run", "Execute", "Instructions", "Command"},
                        .MenuPath = "Veltrane/Visual Scripting/Trigger",
                        .Icon = {"IconTrigger", Common::ThemeColor::Yellow},
                        .ExecutionOrder = 1});
        // ExecutionOrder is left out, so it keeps the default of its struct.
        Common::RegisterNode<Actions, Engine::Component>(
            "Actions", {.Title = "Actions",
                        .Category = "Visual Scripting/Actions",
                        .Description = "A list of Instructions that other nodes run on request",
                        .Keywords = {"Run", "Execute", "Instructions", "Call"},
                        .MenuPath = "Veltrane/Visual Scripting/Actions",
                        .Icon = {"IconActions", Common::ThemeColor::Blue}});
    }
}
