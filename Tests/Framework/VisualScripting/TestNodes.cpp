/*
 * Registers the framework's nodes and then three test nodes, each under the name that "$type"
 * carries in JSON, so that scene data naming "TestInstructionNote", for example, can build one.
 */
#include "Tests/Framework/VisualScripting/ScriptingFixture.h"

#include "Framework/VisualScripting/RegisterVisualScripting.h"

#include "Engine/Serialization/TypeRegistry.h"

namespace Veltrane::Runtime::VisualScripting::Testing
{
    void RegisterTestNodes()
    {
        RegisterVisualScripting();
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        registry.Register<ConditionAnswer, Condition>("TestConditionAnswer", {.Title = "Answer"});
        registry.Register<InstructionNote, Instruction>("TestInstructionNote", {.Title = "Note"});
        registry.Register<EventOnCommand, Event>("TestEventOnCommand", {.Title = "On Command"});
    }
}
