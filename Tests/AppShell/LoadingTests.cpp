#include "Tests/AppShell/AppShellFixture.h"

#include "AppShell/AdsManager.h"
#include "AppShell/CameraDisplay.h"
#include "AppShell/CameraResolutionScaler.h"
#include "AppShell/RandomComment.h"
#include "AppShell/RandomNameSelector.h"

#include "Engine/Scene/SceneLoader.h"
#include "Engine/Serialization/Json.h"
#include "Engine/Serialization/SerializationError.h"

#include <gtest/gtest.h>

namespace Veltrane::Runtime::AppShell::Testing
{
    namespace
    {
        class LoadingTest : public AppShellFixture
        {
        protected:
            std::vector<Engine::GameObject*> Load(const std::string& text)
            {
                Engine::AssetDatabase assets(VELTRANE_SOURCE_DIR "/Tests/Data");
                Engine::SceneLoader loader(scene, assets);
                return loader.Load(Engine::ParseJson(text, "overlay.json"), "overlay.json");
            }
        };

        TEST_F(LoadingTest, StoredScenesBindToTheFieldAndOperationNames)
        {
            Load(R"({"m_Objects": [
                {"m_Name": "Name", "m_Components": [{"$type": "TextLabel"},
                    {"$type": "RandomNameSelector", "nameText": {"$object": "Name"}, "names": ["Ada Quill"]}]},
                {"m_Name": "Comment", "m_Components": [{"$type": "TextLabel"},
                    {"$type": "RandomComment", "commentText": {"$object": "Comment"}}]},
                {"m_Name": "Ads", "m_Components": [{"$type": "AdsManager", "onRewardedVideoCompleted": {"m_Calls": [
                    {"m_Target": {"$object": "Name"}, "m_Operation": "SelectRandomName"},
                    {"m_Target": {"$object": "Comment"}, "m_Operation": "SelectRandomConmment"}]}}]},
                {"m_Name": "Scaler", "m_Components": [{"$type": "Camera"},
                    {"$type": "CameraResolutionScaler", "targetFPS": 30, "referenceResolution": {"x": 640, "y": 360},
                     "minScaleFactor": 0,
                     "targetCamera": {"$object": "Scaler"}}]}
            ]})");
            AdsManager* ads = scene.Find("Ads")->GetComponent<AdsManager>();
            ASSERT_TRUE(ads);
            ads->onRewardedVideoCompleted.Invoke();
            EXPECT_EQ(scene.Find("Name")->GetComponent<Engine::TextLabel>()->Text(), "Ada Quill");
            EXPECT_FALSE(scene.Find("Comment")->GetComponent<Engine::TextLabel>()->Text().empty());
            const CameraResolutionScaler* scaler = scene.Find("Scaler")->GetComponent<CameraResolutionScaler>();
            EXPECT_EQ(scaler->Scale().targetFPS, 30);
            EXPECT_EQ(scaler->Scale().referenceResolution, (Engine::Vector2{640.0f, 360.0f}));
            // A scale of 0 is the reference size again, as an empty texture is never asked for.
            EXPECT_EQ(scaler->Scale().minScaleFactor, 0.0f);
            EXPECT_TRUE(scaler->targetCamera);
        }

        TEST_F(LoadingTest, BadFieldsAreRefusedNamingTheFileAndTheField)
        {
            struct Case
            {
                const char* Component;
                const char* Expected;
            };
            const std::vector<Case> cases = {
                {R"({"$type": "DynamicResolutionScaler", "referenceResolution": {"x": 0, "y": 1080}})", "referenceResolution"},
                {R"({"$type": "DynamicResolutionScaler", "minScaleFactor": -0.5})", "minScaleFactor"},
                {R"({"$type": "CameraDisplay", "feedImage": {"$object": "Bad"}})", "has no Image"},
                {R"({"$type": "LightingSettings", "fogMode": "Thick"})", "unknown Fog Mode 'Thick'"},
                {R"({"$type": "NetworkChecker", "OnNetworkDisconnected": {"m_Calls": [
                    {"m_Target": {"$object": "Bad"}, "m_Operation": "StopCamera"}]}})", "no operation 'StopCamera'"},
            };
            for (const Case& c : cases)
            {
                try
                {
                    Load(std::string(R"({"m_Objects": [{"m_Name": "Bad", "m_Components": [)") + c.Component + "]}]}");
                    ADD_FAILURE() << c.Expected;
                }
                catch (const Engine::SerializationError& error)
                {
                    const std::string what = error.what();
                    EXPECT_NE(what.find("overlay.json"), std::string::npos) << what;
                    EXPECT_NE(what.find(c.Expected), std::string::npos) << what;
                }
                EXPECT_TRUE(scene.Roots().empty()) << c.Expected;
            }
        }
    }
}
