/*
 * Checks how a scale factor becomes the size of a camera's render texture or of the screen, how a
 * lighting preset reaches the scene's environment, and what the version label shows. In both
 * scalers the factor behind Scale() moves in each frame towards a target, by the gap times the
 * change rate times the frame time, and the target follows the device's graphics memory. Tests
 * pick memory and rate, step a few frames, then compare sizes and the number of textures made.
 */
#include "Tests/AppShell/AppShellFixture.h"

#include "AppShell/CameraResolutionScaler.h"
#include "AppShell/DynamicResolutionScaler.h"
#include "AppShell/LightingSettings.h"
#include "AppShell/VersionDisplay.h"

#include "Engine/Device/Screen.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/LightingEnvironment.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/UI/TextLabel.h"

#include <gtest/gtest.h>

namespace Veltrane::Runtime::AppShell::Testing
{
    namespace
    {
        class DisplayTest : public AppShellFixture
        {
        protected:
            CameraResolutionScaler& MakeCameraScaler()
            {
                CameraResolutionScaler& scaler = Add<CameraResolutionScaler>("Scaler");
                scaler.targetCamera = &Add<Engine::Camera>("Scaler");
                return scaler;
            }

            Engine::RenderTextures& Textures() { return scene.Service<Engine::RenderTextures>(); }
        };

        TEST_F(DisplayTest, WithTheDefaultsTheCameraTextureStaysAtTheReferenceSize)
        {
            CameraResolutionScaler& scaler = MakeCameraScaler();
            Step(640);
            ASSERT_TRUE(scaler.RenderTexture());
            EXPECT_EQ(scaler.RenderTexture()->Width(), 1920);
            EXPECT_EQ(scaler.RenderTexture()->Height(), 1080);
            EXPECT_EQ(scaler.RenderTexture()->DepthBits(), 24);
            EXPECT_EQ(scaler.targetCamera->TargetTexture(), scaler.RenderTexture());
            // Ten seconds of frames have passed with the default memory and rate. One texture in
            // total shows that a frame with an unchanged size makes no new one.
            EXPECT_EQ(Textures().CreatedCount(), 1);
            EXPECT_EQ(Device().TargetFrameRate(), 60);
        }

        TEST_F(DisplayTest, TheTextureIsMadeAgainAtEachNewRoundedSizeAndTheOldOneReleased)
        {
            struct Case
            {
                Engine::Vector2 Reference;
                int32_t Memory;
                int32_t Width;
                int32_t Height;
            };
            // The target factor is 0.5 for a memory size of 0, 0.625 for 1024 and 0.75 for 2048,
            // so 1920 x 1080 becomes 960 x 540 or 1440 x 810, and 11 x 13 becomes 6.875 x 8.125,
            // rounded to 7 x 8.
            const std::vector<Case> cases = {
                {{5.0f, 7.0f}, 0, 2, 4},       // 2.5 and 3.5 round to the even neighbour
                {{1920.0f, 1080.0f}, 0, 960, 540},
                {{1920.0f, 1080.0f}, 2048, 1440, 810},
                {{11.0f, 13.0f}, 1024, 7, 8},  // 6.875 and 8.125
            };
            for (const Case& c : cases)
            {
                Engine::Scene other;
                other.Service<Engine::DeviceInfo>().SetGraphicsMemorySize(c.Memory);
                Engine::GameObject& object = other.CreateGameObject("Scaler");
                CameraResolutionScaler& scaler = object.AddComponent<CameraResolutionScaler>();
                scaler.targetCamera = &object.AddComponent<Engine::Camera>();
                // The settings go in before the first frame, because the first texture is made at
                // this reference size when the scaler starts. The rate set below makes each step
                // 64 x 1/64 = 1 times the gap.
                scaler.Scale().referenceResolution = c.Reference;
                // The whole way to the target in one frame.
                scaler.Scale().scaleFactorChangeRate = 64.0f;
                other.Step(FRAME);
                other.Step(FRAME);
                Engine::RenderTextures& textures = other.Service<Engine::RenderTextures>();
                ASSERT_TRUE(scaler.RenderTexture());
                EXPECT_EQ(scaler.RenderTexture()->Width(), c.Width) << c.Reference.x;
                EXPECT_EQ(scaler.RenderTexture()->Height(), c.Height) << c.Reference.x;
                EXPECT_EQ(scaler.targetCamera->TargetTexture(), scaler.RenderTexture());
                // The one at the reference size made at start, then the one at the scaled size.
                EXPECT_EQ(textures.CreatedCount(), 2) << c.Reference.x;
                EXPECT_EQ(textures.LiveCount(), 1) << c.Reference.x;
                // The scaler's texture goes with it: a frame after the destruction none is live.
                Engine::Object::Destroy(&scaler);
                other.Step(FRAME);
                EXPECT_EQ(textures.LiveCount(), 0) << c.Reference.x;
            }
        }

        TEST_F(DisplayTest, TheScaleApproachesItsTargetByTheRateTimesTheFrameTime)
        {
            // A memory size of 0 sets the target to 0.5. The change rate of 0.1 is the default,
            // and one frame leads to 0.99921875.
            Device().SetGraphicsMemorySize(0);
            CameraResolutionScaler& scaler = MakeCameraScaler();
            Step();
            // 1 + (0.5 - 1) x 0.1 / 64
            EXPECT_FLOAT_EQ(scaler.Scale().currentScaleFactor, 1.0f - 0.5f * 0.1f / 64.0f);
            Engine::Time::SetTimeScale(0.0f);
            Step(10);
            EXPECT_FLOAT_EQ(scaler.Scale().currentScaleFactor, 1.0f - 0.5f * 0.1f / 64.0f);
        }

        TEST_F(DisplayTest, AMissingTargetCameraIsAnErrorOnceAndTheScalerLeavesRenderingAlone)
        {
            CameraResolutionScaler& scaler = Add<CameraResolutionScaler>("Scaler");
            // With a target of 0.5 a running scaler would move off 1.0 within these 100 frames, so
            // the unchanged factor at the end shows that it does no scaling without a camera.
            Device().SetGraphicsMemorySize(0);
            Step(100);
            // Warnings() takes entries of Warning level and above, so it holds the error too; one
            // entry after 100 frames means it is not repeated.
            EXPECT_EQ(Warnings(), std::vector<std::string>{
                                      "CameraResolutionScaler on 'Scaler': targetCamera is not assigned; the render scale is not applied."});
            EXPECT_EQ(Textures().CreatedCount(), 0);
            EXPECT_EQ(scaler.Scale().currentScaleFactor, 1.0f);
        }

        TEST_F(DisplayTest, TheScreenScalerSetsTheResolutionEveryFrameEvenWhenUnchanged)
        {
            DynamicResolutionScaler& scaler = Add<DynamicResolutionScaler>("Screen");
            scaler.Scale().targetFPS = 30;
            Step(10);
            Engine::Screen& screen = scene.Service<Engine::Screen>();
            EXPECT_EQ(screen.ResolutionRequests(), 10);
            EXPECT_EQ(screen.ResolutionWidth(), 1920);
            EXPECT_EQ(screen.ResolutionHeight(), 1080);
            EXPECT_TRUE(screen.FullScreen());
            EXPECT_EQ(Device().TargetFrameRate(), 30);

            // Changed after the scaler has started, so the new memory size has to be picked up
            // while it runs. The rate of 64 x 1/64 = 1 takes the factor from 1 to 0.5 in the
            // single frame, which halves both sides.
            Device().SetGraphicsMemorySize(0);
            scaler.Scale().scaleFactorChangeRate = 64.0f;
            Step();
            EXPECT_EQ(screen.ResolutionWidth(), 960);
            EXPECT_EQ(screen.ResolutionHeight(), 540);
        }

        TEST_F(DisplayTest, ThePresetWithFogOffTurnsFogOffAndLeavesTheOtherFogValues)
        {
            struct Case
            {
                bool Fog;
                bool WithLight;
                Engine::Color FogColor;
                float FogEnd;
            };
            const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
            const Engine::Color before{0.25f, 0.25f, 0.25f, 1.0f};
            // With fog off, the grey colour and the end distance of 50 set on the environment have
            // to survive the preset's red and 120. The second case also leaves the light
            // unassigned, so the sun must keep its colour.
            for (const Case& c : std::vector<Case>{{false, true, before, 50.0f}, {true, false, red, 120.0f}})
            {
                Engine::Scene other;
                Engine::LightingEnvironment& environment = other.Service<Engine::LightingEnvironment>();
                environment.SetFog(true);
                environment.SetFogColor(before);
                environment.SetFogEndDistance(50.0f);
                Engine::GameObject& object = other.CreateGameObject("Lighting");
                LightingSettings& preset = object.AddComponent<LightingSettings>();
                Engine::Light& sun = other.CreateGameObject("Sun").AddComponent<Engine::Light>();
                if (c.WithLight) preset.directionalLight = &sun;
                preset.directionalLightColor = red;
                preset.skyboxMaterial = std::make_shared<Engine::Material>("Dusk");
                preset.skyColor = red;
                preset.enableFog = c.Fog;
                preset.fogColor = red;
                preset.fogMode = Engine::FogMode::Exponential;
                preset.fogEndDistance = 120.0f;
                preset.ApplyLightingSettings();
                EXPECT_EQ(environment.Fog(), c.Fog);
                EXPECT_EQ(environment.FogColor(), c.FogColor);
                EXPECT_EQ(environment.FogEndDistance(), c.FogEnd);
                // The test never sets the environment's mode, so ExponentialSquared is the one it
                // started with.
                EXPECT_EQ(environment.GetFogMode(), c.Fog ? Engine::FogMode::Exponential : Engine::FogMode::ExponentialSquared);
                EXPECT_EQ(environment.Skybox(), preset.skyboxMaterial);
                EXPECT_EQ(environment.AmbientSkyColor(), red);
                EXPECT_EQ(environment.AmbientGroundColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
                const Engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
                EXPECT_EQ(sun.GetColor(), c.WithLight ? red : white);
            }
        }

        TEST_F(DisplayTest, TheVersionLabelReadsVersionAndTheAppVersionOrTheMissingLabelIsAnError)
        {
            // The label is filled in the first frame, so the version has to be set before Step.
            Device().SetAppVersion("1.2");
            VersionDisplay& display = Add<VersionDisplay>("Version");
            display.versionText = &Add<Engine::TextLabel>("Version");
            Add<VersionDisplay>("Unlabelled");
            Step();
            EXPECT_EQ(display.versionText->Text(), "Version 1.2");
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Version Text is not assigned."));
            // One entry for two displays: the labelled one logs nothing.
            EXPECT_EQ(log.Entries().size(), 1u);
        }
    }
}
