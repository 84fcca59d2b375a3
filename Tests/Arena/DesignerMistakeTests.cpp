#include "Apps/Arena/Lib/Runner.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneLoader.h"
#include "Engine/Serialization/Archive.h"
#include "Engine/Serialization/AssetDatabase.h"
#include "Engine/Serialization/SerializationError.h"
#include "Engine/Serialization/TypeRegistry.h"
#include "Framework/Common/Catalogue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Arena::Testing
{
    namespace
    {
        // A scene of one object, "Hero", whose components are given.
        nlohmann::json SceneWith(nlohmann::json components)
        {
            return {{"m_Objects", {{{"m_Name", "Hero"}, {"m_Components", std::move(components)}}}}};
        }

        nlohmann::json Timeline(nlohmann::json presses)
        {
            return {{{"$type", "Character"}, {"m_IsPlayer", true}},
                    {{"$type", "MeleeInputScript"}, {"m_Timeline", std::move(presses)}}};
        }

        // Loads the scene; answers the error text, or "" when it loaded.
        std::string Load(const nlohmann::json& document)
        {
            Engine::Scene scene;
            Engine::AssetDatabase assets(BundledContent());
            Engine::SceneLoader loader(scene, assets);
            try
            {
                loader.Load(document, "duel.json");
            }
            catch (const Engine::SerializationError& error)
            {
                return error.what();
            }
            return {};
        }

        // Mistakes that used to load quietly (or failed in C++ words), and what each now says.
        TEST(DesignerMistakes, EachSilentMistakeGivesAMessageNamingFileAndPath)
        {
            RegisterAll();
            struct Case
            {
                const char* Mistake;
                nlohmann::json Document;
                std::string Error;   // empty: the scene still loads
                std::string Warning; // empty: nothing is logged
            };
            const nlohmann::json press = {{"m_Tiem", 1.0}, {"m_Key", "A"}, {"m_Press", "Execute"}};
            const Case cases[] = {
                {"a misspelled key, in two presses", SceneWith(Timeline({press, press})), "",
                 "duel.json: /m_Objects/0/m_Components/1/m_Timeline/0/m_Tiem: unknown key \"m_Tiem\" is ignored (did "
                 "you mean m_Time?)"},
                {"a property without its wrapper",
                 SceneWith({{{"$type", "Processor"}, {"m_Interval", {{"$type", "GetDecimalConstant"}, {"m_Value", 2}}}}}),
                 "duel.json: /m_Objects/0/m_Components/0/m_Interval: expected an object with the field \"m_Property\", "
                 "got a class value ('GetDecimalConstant'): write it inside that field, as {\"m_Property\": "
                 "{\"$type\":\"GetDecimalConstant\",\"m_Value\":2}}",
                 ""},
                {"a condition among instructions",
                 SceneWith({{{"$type", "Trigger"},
                             {"m_Instructions", {{"m_Instructions", {{{"$type", "ConditionMeleeIsBlocking"}}}}}}}}),
                 "duel.json: /m_Objects/0/m_Components/0/m_Instructions/m_Instructions/0/$type: "
                 "'ConditionMeleeIsBlocking' is a condition; conditions go in m_Conditions lists, and this field takes "
                 "an instruction",
                 ""},
                {"an unknown class with a near name", SceneWith({{{"$type", "Charactr"}}}),
                 "duel.json: /m_Objects/0/m_Components/0/$type: unknown class 'Charactr' (did you mean Character?)", ""},
                {"an instruction where a component goes", SceneWith({{{"$type", "InstructionMeleeSkill"}}}),
                 "duel.json: /m_Objects/0/m_Components/0/$type: 'InstructionMeleeSkill' is an instruction; "
                 "instructions go in m_Instructions lists, and this field takes a component",
                 ""},
                {"a vector component in the wrong case", {{"m_Objects", {{{"m_Name", "Hero"}, {"m_Position", {{"x", 1}, {"Y", 2}}}}}}},
                 "", "duel.json: /m_Objects/0/m_Position/Y: unknown key \"Y\" is ignored (did you mean y?)"},
                {"a misspelled object field", {{"m_Objects", {{{"m_Name", "Hero"}, {"m_Positon", {{"x", 1}}}}}}}, "",
                 "duel.json: /m_Objects/0/m_Positon: unknown key \"m_Positon\" is ignored (did you mean m_Position?)"},
            };
            for (const Case& c : cases)
            {
                Engine::LogCapture log;
                EXPECT_EQ(Load(c.Document), c.Error) << c.Mistake;
                std::vector<std::string> warnings;
                for (const Engine::LogEntry& entry : log.Entries())
                    if (entry.Level == Engine::LogLevel::Warning) warnings.push_back(entry.Message);
                EXPECT_EQ(warnings, c.Warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Warning})
                    << c.Mistake;
            }
        }

        TEST(DesignerMistakes, AnErrorInsideAGraphNamesTheNodesIdentifier)
        {
            RegisterAll();
            nlohmann::json graph = nlohmann::json::parse(R"({
                "$type": "BehaviorTree",
                "m_Nodes": [
                    {"$type": "NodeBehaviorTreeEntry", "m_Id": "root"},
                    {"$type": "NodeBehaviorTreeTask", "m_Id": "swing",
                     "m_Instructions": {"m_Instructions": [{"$type": "InstructionMeleeInputExecut"}]}}
                ]})");
            Engine::AssetDatabase assets(BundledContent());
            std::unique_ptr<Engine::Asset> asset;
            try
            {
                Engine::FromJson(graph, asset, "Tree.json");
                FAIL() << "the tree loaded";
            }
            catch (const Engine::SerializationError& error)
            {
                EXPECT_EQ(error.Path(), "/m_Nodes/1/m_Instructions/m_Instructions/0/$type");
                EXPECT_EQ(error.Message(), "unknown class 'InstructionMeleeInputExecut' (did you mean "
                                           "InstructionMeleeInputExecute?) (m_Nodes/1 is 'swing')");
            }
        }

        // The field list of a class is what its Serialize stores, in that order, with a new object's values.
        TEST(DesignerMistakes, TheCatalogueListsEachClassesStoredFieldsInOrder)
        {
            RegisterAll();
            struct Case
            {
                const char* Class;
                std::vector<std::string> Keys;
                std::vector<std::string> Kinds;
                nlohmann::json Defaults;
            };
            const Case cases[] = {
                {"SphereCollider",
                 {"m_IsTrigger", "m_Center", "m_Radius"},
                 {"boolean", "vector {x, y, z}", "number"},
                 {false, {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}}, 0.5}},
                {"Character",
                 {"m_IsPlayer", "m_TimeMode", "m_IsDead", "m_DefaultReaction"},
                 {"boolean", "enumeration Time Mode (GameTime, UnscaledTime)", "boolean", "asset (\"$asset\") of class TReaction"},
                 {false, "GameTime", false, nullptr}},
                {"Combos",
                 {"m_Combos"},
                 {"class value (\"$type\"): a ComboTree"},
                 {{{"$type", "ComboTree"}, {"m_Nodes", nlohmann::json::array()}, {"m_Roots", nlohmann::json::array()}}}},
            };
            for (const Case& c : cases)
            {
                const Engine::TypeRecord* record = Engine::TypeRegistry::Instance().Find(c.Class);
                ASSERT_NE(record, nullptr) << c.Class;
                const nlohmann::json fields = Veltrane::Runtime::Common::ClassFieldsJson(*record);
                ASSERT_EQ(fields.size(), c.Keys.size()) << c.Class << ": " << fields.dump();
                for (size_t i = 0; i < fields.size(); ++i)
                {
                    EXPECT_EQ(fields[i].at("Key"), c.Keys[i]) << c.Class;
                    EXPECT_EQ(fields[i].at("Kind"), c.Kinds[i]) << c.Class << " " << c.Keys[i];
                    EXPECT_EQ(fields[i].at("Default"), c.Defaults[i]) << c.Class << " " << c.Keys[i];
                }
            }
            // A property field names its kind as designers do and the classes it takes.
            const nlohmann::json defense =
                Veltrane::Runtime::Common::ClassFieldsJson(*Engine::TypeRegistry::Instance().Find("InstructionMeleeSetDefense"));
            const nlohmann::json& value = defense.at(2);
            ASSERT_EQ(value.at("Key"), "m_Value");
            const std::string kind = value.at("Fields").at(0).at("Kind");
            EXPECT_EQ(kind.rfind("number property (kinds: ", 0), 0u) << kind;
            for (const char* name : {"GetDecimalConstant", "GetDecimalLocalName", "GetDecimalParameter"})
                EXPECT_NE(kind.find(name), std::string::npos) << name << " in " << kind;
            EXPECT_EQ(kind.find("GetBoolTrue"), std::string::npos) << kind;

            // A list of plain objects shows the shape of one item.
            const nlohmann::json script =
                Veltrane::Runtime::Common::ClassFieldsJson(*Engine::TypeRegistry::Instance().Find("MeleeInputScript"));
            const nlohmann::json& timeline = script.at(2);
            ASSERT_EQ(timeline.at("Key"), "m_Timeline");
            std::vector<std::string> itemKeys;
            for (const nlohmann::json& field : timeline.at("Item").at("Fields")) itemKeys.push_back(field.at("Key"));
            EXPECT_EQ(itemKeys, (std::vector<std::string>{"m_Time", "m_Key", "m_Press", "m_Skill"}));
        }

        TEST(DesignerMistakes, CatalogueOfOneClassPrintsItOrNamesNearMatches)
        {
            std::ostringstream out, err;
            EXPECT_EQ(PrintCatalogueClass("Striker", out, err), EXIT_OK);
            EXPECT_EQ(nlohmann::json::parse(out.str()).at("Name"), "Striker");

            std::ostringstream none, near;
            EXPECT_EQ(PrintCatalogueClass("Strikr", none, near), EXIT_BAD_SCENE);
            EXPECT_TRUE(none.str().empty());
            EXPECT_NE(near.str().find("no class named 'Strikr' in the catalogue; near matches: Striker"), std::string::npos)
                << near.str();
        }
    
        // Every bundled scene loads and runs without a warning; in the samples each graph kind acts:
        // its tasks attack and raise or lower the guard, and the log shows the effect.
        TEST(DesignerMistakes, EveryBundledSceneRunsAndEachSampleGraphActs)
        {
            const std::map<std::string, std::vector<std::string>> acts = {
                {"Sparring.json",
                 {"behavior: Opponent: behavior-tree:task:attack Ready -> Running", "melee: Opponent: consume execute A",
                  "melee: Opponent: skill Slash1 (item 1), Strike",
                  "behavior: Opponent: behavior-tree:task:guard Ready -> Running"}},
                {"SparringGraphs.json",
                 {// The state machine strikes, raises the guard, sees it raised and lowers it.
                  "behavior: Watcher: Strike:strike Ready -> Running", "melee: Watcher: skill Slash1 (item 1), Strike",
                  "behavior: Watcher: Guard:guard Ready -> Running", "melee: Watcher: guard raised",
                  "behavior: Watcher: Lower:lower Ready -> Running", "melee: Watcher: guard lowered",
                  // The utility board guards while it can and attacks once guarded.
                  "behavior: Weigher: Guard:guard Ready -> Success", "melee: Weigher: guard raised",
                  "behavior: Weigher: Attack:attack Ready -> Success", "melee: Weigher: guard lowered",
                  "melee: Weigher: skill Slash1 (item 1), Strike",
                  // The action plan reaches its goal by striking first, then guarding.
                  "behavior: Planner: Strike:strike Ready -> Running", "melee: Planner: skill Slash1 (item 1), Strike",
                  "behavior: Planner: Guard:guard Ready -> Running", "melee: Planner: guard raised",
                  "behavior: Planner: SparringPlan finishes with Success"}},
            };
            size_t samples = 0;
            for (const auto& file : std::filesystem::directory_iterator(BundledContent() / "Scenes"))
            {
                if (file.path().extension() != ".json") continue;
                RunOptions options;
                options.Scene = file.path();
                options.Seconds = 4.0;
                std::ostringstream out, err;
                EXPECT_EQ(Arena::Run(options, out, err), EXIT_OK) << file.path() << ": " << err.str();
                EXPECT_EQ(out.str().find("unknown key"), std::string::npos) << file.path();
                const auto expected = acts.find(file.path().filename().string());
                if (expected == acts.end()) continue;
                ++samples;
                for (const std::string& line : expected->second)
                    EXPECT_NE(out.str().find(line), std::string::npos) << file.path().filename() << ": " << line;
            }
            EXPECT_EQ(samples, acts.size()) << "a sample scene is missing";
        }

        TEST(DesignerMistakes, AContentFolderGivenOnTheCommandLineResolvesTheAssets)
        {
            RunOptions options;
            options.Scene = BundledContent() / "Scenes" / "Sparring.json";
            options.Seconds = 0.0;
            options.Content = std::filesystem::path(VELTRANE_SOURCE_DIR) / "Tests";
            std::ostringstream out, err;
            EXPECT_EQ(Arena::Run(options, out, err), EXIT_BAD_SCENE);
            EXPECT_NE(err.str().find("missing asset 'Melee/Weapons/Sword.json'"), std::string::npos) << err.str();

            options.Content = BundledContent();
            std::ostringstream out2, err2;
            EXPECT_EQ(Arena::Run(options, out2, err2), EXIT_OK) << err2.str();

            options.Content = BundledContent() / "NoSuchFolder";
            std::ostringstream out3, err3;
            EXPECT_EQ(Arena::Run(options, out3, err3), EXIT_BAD_SCENE);
            EXPECT_NE(err3.str().find("is not a folder"), std::string::npos);
        }

        // Errors and the log name the scene relative to the content folder's parent, or by the path it
        // was given when that parent is a file system root: a name relative to the root names no file.
        TEST(DesignerMistakes, TheSceneIsNamedFromTheContentFoldersParentOrAsGiven)
        {
            const std::filesystem::path scene = BundledContent() / "Scenes" / "Sparring.json";
            const std::string asGiven = scene.generic_string();
            const struct
            {
                std::filesystem::path Content;
                std::string Name;
            } cases[] = {
                {BundledContent(), "Content/Scenes/Sparring.json"},
                {std::filesystem::path(VELTRANE_SOURCE_DIR) / "Tests", "Content/Scenes/Sparring.json"},
                {scene.root_path(), asGiven},
            };
            for (const auto& c : cases)
            {
                RunOptions options;
                options.Scene = scene;
                options.Seconds = 0.0;
                options.Content = c.Content;
                std::ostringstream out, err;
                Arena::Run(options, out, err);
                const std::string text = out.str() + err.str();
                const bool named = text.find("Scene " + c.Name + ":") != std::string::npos ||
                                   err.str().rfind(c.Name + ": ", 0) == 0;
                EXPECT_TRUE(named) << c.Content << " should name the scene " << c.Name << ":\n" << text;
            }
        }
    }
}
