/*
 * Registers the melee types and then looks nodes up by class name in the shared type registry. A
 * record found this way must carry the expected texts and be able to create its node as the base
 * class that instructions, conditions or events are held by.
 */
#include "Melee/Runtime/RegisterMelee.h"

#include "Framework/VisualScripting/Condition.h"
#include "Framework/VisualScripting/Event.h"
#include "Framework/VisualScripting/Instruction.h"

#include "Engine/Serialization/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // Stored graphs name nodes by class; each must be creatable as the base its list holds,
        // with the texts designers read.
        TEST(MeleeScriptingCatalogueTest, NodesAreRegisteredUnderTheirBases)
        {
            // The second call is deliberate: registering again must leave the records intact, and
            // all checks below run after it.
            RegisterMelee();
            RegisterMelee();
            const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();

            struct Case
            {
                const char* Name;
                const char* Title;
                int Version;
            };
            for (const Case& c : {Case{"InstructionMeleeInputExecute", "Input Execute", 1},
                                  Case{"InstructionMeleeWaitSkill", "Wait until Phase", 1},
                                  Case{"InstructionMeleeReact", "Play Melee Reaction", 1}})
            {
                const Engine::TypeRecord* record = registry.Find(c.Name);
                // Stops the test on a missing record, because the lines below read through the
                // pointer.
                ASSERT_NE(record, nullptr) << c.Name;
                EXPECT_EQ(record->Info().Title, c.Title);
                EXPECT_EQ(record->Info().Version, c.Version);
                // Creation through the base is the real proof: a name alone could be registered
                // under another kind of node.
                EXPECT_NE(record->Create<VisualScripting::Instruction>(), nullptr) << c.Name;
            }
            for (const char* name : {"ConditionMeleeInPhase", "ConditionMeleeInputAgainstTarget"})
                EXPECT_NE(registry.Find(name)->Create<VisualScripting::Condition>(), nullptr) << name;
            for (const char* name : {"EventMeleeHit", "EventMeleeOnInputCharge"})
                EXPECT_NE(registry.Find(name)->Create<VisualScripting::Event>(), nullptr) << name;
            EXPECT_EQ(registry.Find("EventMeleeHit")->Info().Title, "On Melee Hit");
        }
    }
}
