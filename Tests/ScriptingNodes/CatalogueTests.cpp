/*
 * Checks that the scripting nodes can be found, created and read by the class names that stored
 * scenes use. One test goes from name to registry record, then to a created object and to the
 * extras kept in the catalogue. The other reads JSON that gives little more than a type name and
 * looks at the titles and default values that come out. Names, titles and defaults are compared as
 * exact values, so changing one in a node means changing it here.
 */
#include "Tests/ScriptingNodes/ScriptingNodesFixture.h"

#include "Framework/Common/Catalogue.h"
#include "Framework/VisualScripting/Event.h"
#include "Framework/VisualScripting/InstructionList.h"
#include "Framework/VisualScripting/Trigger.h"

#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace ScriptingNodesTesting
{
    namespace
    {
        using CatalogueTest = ScriptingNodesTest;

        // Scenes name these classes; each must be creatable as the base its field holds, with the
        // texts designers read.
        TEST_F(CatalogueTest, NodesAreRegisteredWithTheirEntries)
        {
            // Has to come before the lookups, which find a class only once it is registered.
            Runtime::ScriptingNodes::RegisterScriptingNodes();
            const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
            struct Case
            {
                const char* Name;
                const char* Title;
                const char* Category;
                int Version;
                bool IsEvent;
            };
            // Names are spelled as they are stored, including the small first letter of
            // instructionLayerRaycastScreenCenter.
            const Case cases[] = {
                {"EventBulletHit", "On Bullet Hit", "Custom/Weapons", 10000, true},
                {"EventTriggerEnterLayer", "On Trigger Enter Layer", "Physics/On Trigger Enter Layer", 10000, true},
                {"InstructionLogicRunRandomActions", "Run Random Actions", "Logic/Run Random Actions", 10000, false},
                {"InstructionTextToNumber", "Text To Number", "Math/Text/Text To Number", 10000, false},
                {"instructionLayerRaycastScreenCenter", "Layered Raycast to Screen Center",
                 "Physics 3D/Layered Raycast Screen Center", 10000, false},
                {"InstructionVariablesCollectCharactersOptimized", "Collect Characters [Optimized]",
                 "Variables/Collect Characters [Optimized]", 10003, false},
                {"InstructionVariablesCollectMarkersOptimized", "Collect Markers [Optimized]",
                 "Variables/Collect Markers [Optimized]", 10003, false},
            };
            for (const Case& c : cases)
            {
                const Engine::TypeRecord* record = registry.Find(c.Name);
                // Stops at the first unknown name, as the checks that follow read through the
                // record.
                ASSERT_NE(record, nullptr) << c.Name;
                EXPECT_EQ(record->Info().Title, c.Title);
                EXPECT_EQ(record->Info().Category, c.Category);
                EXPECT_EQ(record->Info().Version, c.Version) << c.Name;
                // Create takes the base class that the caller wants to hold, so an event is asked
                // for as an Event and the rest as an Instruction. A null result means the class
                // cannot be made as that base.
                if (c.IsEvent)
                    EXPECT_NE(record->Create<Runtime::VisualScripting::Event>(), nullptr) << c.Name;
                else
                    EXPECT_NE(record->Create<Runtime::VisualScripting::Instruction>(), nullptr) << c.Name;
                // Icons are kept in the catalogue and not in the type record, so a node can be
                // registered and still lack its extras.
                const Runtime::Common::CatalogueExtras* extras = Runtime::Common::Catalogue::Instance().FindExtras(c.Name);
                ASSERT_NE(extras, nullptr) << c.Name;
                EXPECT_NE(extras->Icon.Create(), nullptr) << c.Name << " has a drawable icon";
            }
            // Compared as a vector, so the order of the keywords counts too.
            EXPECT_EQ(registry.Find("InstructionTextToNumber")->Info().Keywords,
                      (std::vector<std::string>{"Text", "String", "Number", "Convert"}));
        }

        TEST_F(CatalogueTest, StoredNodesReadWithTheirDefaultsAndTitles)
        {
            // No entry gives anything but its type, so every value seen below comes from the
            // node's own defaults.
            const nlohmann::json stored = {{"m_Instructions",
                                            {{{"$type", "InstructionLogicRunRandomActions"}},
                                             {{"$type", "InstructionTextToNumber"}},
                                             {{"$type", "instructionLayerRaycastScreenCenter"}},
                                             {{"$type", "InstructionVariablesCollectCharactersOptimized"}},
                                             {{"$type", "InstructionVariablesCollectMarkersOptimized"}}}}};
            Runtime::VisualScripting::InstructionList list;
            Engine::FromJson(stored, list, "List.json");
            // Guards the indexing below, which would otherwise run past a list that was read
            // short.
            ASSERT_EQ(list.Length(), 5u);
            // Titles are built from the default values. The two spaces in the second one belong to
            // the expected text.
            const std::vector<std::string> titles = {
                "Run (none)'s random children actions and wait",
                "Convert text  to number (none)",
                "Layered Raycast to Screen Center",
                "Collect Characters within Self 10 units",
                "Collect Markers within Self 10 units",
            };
            for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(list.Get(i)->Title(), titles[i]);

            // Fields absent from the input are written out with their defaults.
            const nlohmann::json written = Engine::ToJson(list);
            EXPECT_EQ(written["m_Instructions"][0]["m_WaitToFinish"], true);
            EXPECT_EQ(written["m_Instructions"][2]["m_layerMask"], -1);

            // 256 is 1 << 8, a mask with layer 8 alone. It differs from the event's default of -5,
            // so it can only have come from the JSON.
            const nlohmann::json trigger = {{"m_TriggerEvent", {{"$type", "EventTriggerEnterLayer"}, {"m_LayerMask", 256}}}};
            Runtime::VisualScripting::Trigger read;
            Engine::FromJson(trigger, read, "Scene.json");
            EXPECT_EQ(Engine::ToJson(read)["m_TriggerEvent"]["m_LayerMask"], 256);
            const nlohmann::json bullet = {{"m_TriggerEvent", {{"$type", "EventBulletHit"}}}};
            // Reads into the same trigger again, so the event from the first read has to give way
            // to one of another kind.
            Engine::FromJson(bullet, read, "Scene.json");
            EXPECT_EQ(Engine::ToJson(read)["m_TriggerEvent"]["m_TargetTag"], "Untagged");
        }
    }
}
