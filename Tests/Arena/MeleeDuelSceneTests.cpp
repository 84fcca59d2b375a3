#include "Apps/Arena/Lib/Runner.h"

#include "Melee/Runtime/Classes/Combos/ComboTree.h"
#include "Melee/Runtime/DataAssets/Combos.h"

#include "Framework/Characters/Character.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneLoader.h"
#include "Engine/Serialization/AssetDatabase.h"
#include "Engine/Serialization/SerializationError.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Arena::Testing
{
    namespace
    {
        std::filesystem::path Content() { return std::filesystem::path(VELTRANE_SOURCE_DIR) / "Content"; }

        TEST(SwordComboContentTest, TheSwordComboTreeLoadsWithItsSkills)
        {
            RegisterAll();
            Engine::AssetDatabase assets(Content());
            std::shared_ptr<Veltrane::Runtime::Melee::Combos> combos = assets.Load<Veltrane::Runtime::Melee::Combos>("Melee/Combos/SwordCombo.json");
            const Veltrane::Runtime::Melee::ComboTree& tree = *combos->Get();
            ASSERT_EQ(tree.Roots(), (std::vector<int32_t>{1}));
            EXPECT_EQ(tree.Children(1), (std::vector<int32_t>{2}));
            EXPECT_EQ(tree.Children(2), (std::vector<int32_t>{3, 4}));
            for (int32_t id : {1, 2, 3, 4}) EXPECT_NE(tree.Get(id)->Skill(), nullptr) << "item " << id;
            EXPECT_EQ(tree.Get(4)->Mode(), Veltrane::Runtime::Melee::MeleeMode::Charge);
            EXPECT_EQ(tree.Get(3)->ToString(), "Slash3");
        }

        TEST(MeleeDuelSceneTest, TheHeroPressesThroughItsCombosAndTheRecordsShowIt)
        {
            RegisterAll();
            Engine::Scene scene;
            Engine::AssetDatabase assets(Content());
            Engine::SceneLoader loader(scene, assets);
            loader.LoadFile(Content() / "Scenes" / "MeleeDuel.json", "Content/Scenes/MeleeDuel.json");
            for (int frame = 0; frame < 7 * 64; ++frame) scene.Step(1.0f / 64.0f);

            std::vector<std::string> melee;
            for (const Engine::SceneRecord& record : scene.Records())
                if (record.Category == "melee") melee.push_back(record.Text);

            // The states the hero goes through, one entry per attack, and the phases of each.
            std::vector<std::string> states;
            std::vector<std::string> phases;
            std::vector<std::string> presses;
            std::vector<std::string> consumed;
            for (const std::string& line : melee)
            {
                if (line.rfind("Hero: press ", 0) == 0)
                    presses.push_back(line.substr(12));
                else if (line.rfind("Hero: consume ", 0) == 0)
                    consumed.push_back(line.substr(14));
                else if (line.rfind("Hero: skill ", 0) == 0)
                {
                    const size_t comma = line.find(", ");
                    const std::string state = line.substr(6, comma - 6);
                    if (phases.empty() || states.back() != state || line.substr(comma + 2) == "Anticipation")
                    {
                        states.push_back(state);
                        phases.emplace_back();
                    }
                    phases.back() += line.substr(comma + 2, 1);
                }
                else if (line != "Hero: equip Sword")
                {
                    states.push_back(line.substr(6));
                    phases.emplace_back();
                }
            }
            EXPECT_EQ(states, (std::vector<std::string>{"idle", "skill Slash1 (item 1)", "skill Slash2 (item 2)",
                                                        "charge HeavySlash (item 4)", "skill HeavySlash (item 4)", "idle",
                                                        "skill Slash1 (item 1)", "skill Slash2 (item 2)",
                                                        "skill Slash3 (item 3)", "idle"}));
            for (size_t i = 0; i < states.size(); ++i)
            {
                if (states[i].rfind("skill ", 0) != 0) continue;
                EXPECT_EQ(phases[i], "ASR") << states[i];
            }
            EXPECT_EQ(presses, consumed) << "every press is consumed, in order";
            EXPECT_EQ(presses.size(), 8u);
        }

        TEST(MeleeInputScriptTest, ATimelineOutOfOrderIsRefusedNamingThePress)
        {
            RegisterAll();
            const nlohmann::json document = {
                {"m_Objects",
                 {{{"m_Name", "Hero"},
                   {"m_Components",
                    {{{"$type", "Character"}},
                     {{"$type", "MeleeInputScript"},
                      {"m_Timeline",
                       {{{"m_Time", 1.0}, {"m_Key", "A"}, {"m_Press", "Execute"}},
                        {{"m_Time", 0.5}, {"m_Key", "A"}, {"m_Press", "Charge"}}}}}}}}}}};
            Engine::Scene scene;
            Engine::AssetDatabase assets(Content());
            Engine::SceneLoader loader(scene, assets);
            try
            {
                loader.Load(document, "Scenes/Bad.json");
                ADD_FAILURE() << "loaded";
            }
            catch (const Engine::SerializationError& error)
            {
                EXPECT_EQ(error.File(), "Scenes/Bad.json");
                EXPECT_NE(error.Message().find("m_Timeline/1/m_Time"), std::string::npos) << error.what();
            }
            EXPECT_TRUE(scene.Roots().empty()) << "nothing is left behind";
        }
    }
}
