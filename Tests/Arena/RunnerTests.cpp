#include "Apps/Arena/Lib/Runner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace Arena::Testing
{
    namespace
    {
        struct Result
        {
            int Status;
            std::string Out;
            std::string Err;
        };

        Result RunScene(const std::filesystem::path& scene, uint64_t seed = 1, double seconds = 1.0)
        {
            RunOptions options;
            options.Scene = scene;
            options.Seconds = seconds;
            options.Seed = seed;
            std::ostringstream out, err;
            const int status = Run(options, out, err);
            return {status, out.str(), err.str()};
        }
    }

    TEST(Arena, TheBundledSceneRunsAndTheSameSeedGivesTheSameOutput)
    {
        const Result first = RunScene(DefaultScene());
        const Result second = RunScene(DefaultScene());
        EXPECT_EQ(first.Status, EXIT_OK) << first.Err;
        EXPECT_EQ(first.Out, second.Out);
        EXPECT_NE(first.Out.find("Scene Content/Scenes/Default.json: 60 frames at 60 fps, seed 1"), std::string::npos) << first.Out;
        EXPECT_NE(first.Out.find("Done: 60 frames"), std::string::npos);
    }

    TEST(Arena, TheBundledDuelLandsBlowsAndTheOpponentGraphRuns)
    {
        const Result result = RunScene(DefaultScene(), 1, 5.0);
        ASSERT_EQ(result.Status, EXIT_OK) << result.Err;
        for (const char* line : {"melee: Opponent: hit reaction", "melee: Opponent: blocks Hero",
                                 "melee: Opponent: parries Hero", "melee: Hero: reaction Stagger",
                                 "melee: Opponent: guard broken by Hero", "melee: Hero: skill Lunge (item -1), Anticipation",
                                 "melee: Opponent: reaction Stagger", "melee: Hero: Sword trail drawn",
                                 "melee: Hero: Sword trail fading after", "melee: Hero: Sword trail gone after",
                                 "behavior: Opponent: OpponentStateMachine finishes with Success"})
            EXPECT_NE(result.Out.find(line), std::string::npos) << line;
        // The sync reaction comes with the warped attack's start, before its strike.
        EXPECT_LT(result.Out.find("melee: Opponent: reaction Stagger"), result.Out.find("melee: Hero: skill Lunge (item -1), Strike"));
    }

    TEST(Arena, TheBundledSceneShowsTheStreamOverlayAndItsAdverts)
    {
        const Result result = RunScene(DefaultScene(), 1, 5.0);
        ASSERT_EQ(result.Status, EXIT_OK) << result.Err;
        const std::vector<std::string> lines = {
            "ui: Version: Version 1.4.2",
            "ads: initialised",
            "log: info: Analytics client initialized.",
            "analytics: event ad_shown ad_type=\"Banner\" timestamp=\"01/01/2026 00:00:00\"",
            "ads: Ads: interstitial guard up",
            "ui: Feed: aspect ratio 1.778",
            "device: internet NotReachable",
            "device: orientation LandscapeRight",
            "ads: rewarded video ends with its reward",
            "analytics: event ad_shown ad_type=\"RewardedVideo\"",
            "ads: Ads: interstitial guard down",
            "scene-event: Overlay/Feed.StopCamera",
            "scene-event: Overlay/Feed.PlayCamera",
        };
        size_t at = 0;
        for (const std::string& line : lines)
        {
            const size_t found = result.Out.find(line, at);
            ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line;
            at = found;
        }
        // Of three interstitial requests the second, half a second after the first, is turned away.
        size_t shown = 0;
        for (size_t pos = result.Out.find("ads: show interstitial\n"); pos != std::string::npos;
             pos = result.Out.find("ads: show interstitial\n", pos + 1))
            ++shown;
        EXPECT_EQ(shown, 2u);
        EXPECT_NE(result.Out.find("ui: ViewerName: "), std::string::npos);
        EXPECT_NE(result.Out.find("ui: ViewerComment: "), std::string::npos);
    }

    TEST(Arena, TheBundledTouchscreenMovesTheHeroOrbitsTheCameraAndPressesTheAttackButton)
    {
        const Result result = RunScene(DefaultScene(), 1, 6.5);
        ASSERT_EQ(result.Status, EXIT_OK) << result.Err;
        for (const char* line : {"touch: stick MoveSurface: (0.60, 0.00)", "touch: Hero at (0.6, -0.8)",
                                 "touch: stick OrbitSurface: (0.60, 0.00)", "touch: camera orbit pitch -5 yaw 30",
                                 "scene-event: Touch UI/AttackButton.Press", "ui: ForceLabel: 0.17"})
            EXPECT_NE(result.Out.find(line), std::string::npos) << line;
        // The two-finger pinch on the orbit area is refused while the hero stands: the stick stays still.
        const size_t pinch = result.Out.find("touch: finger 3 down");
        const size_t lift = result.Out.find("touch: finger 3 up");
        ASSERT_NE(pinch, std::string::npos);
        EXPECT_EQ(result.Out.substr(pinch, lift - pinch).find("stick OrbitSurface"), std::string::npos);
        // The button's press becomes the attack that follows.
        const size_t press = result.Out.find("scene-event: Touch UI/AttackButton.Press");
        EXPECT_NE(result.Out.find("melee: Hero: skill Slash1 (item 1), Anticipation", press), std::string::npos);
    }

    TEST(Arena, ABadSceneGivesItsErrorOnStderrAndStatusTwo)
    {
        struct Case
        {
            const char* File;
            const char* Error;
        };
        const Case cases[] = {
            {"UnknownClass.json", "/m_Objects/0/m_Components/0/$type: unknown class 'NoSuchComponent'"},
            {"Malformed.json", "malformed JSON"},
            {"Missing.json", "cannot read the file"},
            {"OutageBackwards.json", "m_NetworkOutages/0/m_To: an outage ends after it begins, got 12 to 3"},
            {"AdvertUnknownAnswer.json", "m_Adverts/0/m_Answer: unknown advert answer 7"},
            {"AdvertUnknownPlacement.json", "m_Adverts/0/m_Placement: unknown advert placement 9"},
            {"TouchOutOfOrder.json", "m_Timeline/1/m_Time: fingers are listed in order of time, but 0.2 comes after 0.5"},
        };
        for (const Case& c : cases)
        {
            const Result result = RunScene(std::filesystem::path(VELTRANE_SOURCE_DIR) / "Tests/Data/Arena" / c.File);
            EXPECT_EQ(result.Status, EXIT_BAD_SCENE) << c.File;
            EXPECT_NE(result.Err.find(c.Error), std::string::npos) << c.File << ": " << result.Err;
            EXPECT_TRUE(result.Out.empty()) << c.File;
        }
    }
}

namespace Arena::Testing
{
    TEST(Arena, TheCatalogueListsEveryRegisteredKind)
    {
        const nlohmann::json catalogue = nlohmann::json::parse(CatalogueJson());
        ASSERT_TRUE(catalogue.is_array());
        std::vector<std::string> names;
        for (const auto& entry : catalogue) names.push_back(entry.at("Name").get<std::string>());
        for (const char* expected : {"Trigger", "Actions", "Marker", "SphereCollider", "GetDecimalConstant", "GetGameObjectPlayer", "LocalNameVariables", "GlobalListVariables"})
            EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
        for (const char* driver : {"MeleeInputScript", "DeviceScript", "EventTimeline", "TouchscreenScript", "TriggerButton"})
            EXPECT_EQ(std::find(names.begin(), names.end(), driver), names.end()) << driver << ": scene drivers are not for designers";
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    }
}
