/*
 * Checks when the camera display opens its feed, which device it takes, how it sets the aspect
 * ratio, and how the separate permission routine waits. A test writes what it needs of platform,
 * device list and permission answer into the scene's services before the first frame, then steps
 * the clock and looks at the outcome. Expected times count from the first frame, when the
 * components start, hence FRAME + 1.0 for a delay of one second. The table tests build a scene per
 * case and rely on the game clock restarting from zero with it.
 */
#include "Tests/AppShell/AppShellFixture.h"

#include "AppShell/CameraDisplay.h"
#include "AppShell/CameraPermission.h"

#include "Engine/Device/CameraFeed.h"
#include "Engine/Device/Permissions.h"
#include "Engine/UI/AspectRatioFitter.h"
#include "Engine/UI/Image.h"

#include <gtest/gtest.h>

#include <optional>

namespace Veltrane::Runtime::AppShell::Testing
{
    namespace
    {
        using Engine::CameraDevice;
        using Engine::Permissions;

        class CameraTest : public AppShellFixture
        {
        protected:
            // Add finds the object named Feed again after the first call, so the three components
            // share it. The references have to be set before the feed opens.
            CameraDisplay& MakeDisplay()
            {
                CameraDisplay& display = Add<CameraDisplay>("Feed");
                display.feedImage = &Add<Engine::Image>("Feed");
                display.feedAspect = &Add<Engine::AspectRatioFitter>("Feed");
                return display;
            }

            Engine::Cameras& Cameras() { return scene.Service<Engine::Cameras>(); }
            Permissions& Access() { return scene.Service<Permissions>(); }
        };

        TEST_F(CameraTest, TheFeedOpensOneSecondAfterStartOrAfterThePermissionOnlyWhenGranted)
        {
            struct Case
            {
                const char* Name;
                Engine::RuntimePlatform Platform;
                bool Grant;
                std::vector<CameraDevice> Devices;
                int Requests;
                std::optional<float> OpensAt;
                std::string OpenedDevice;
                std::vector<std::string> Warnings;
            };
            const CameraDevice back{"Back", false, 1920, 1080};
            const CameraDevice front{"Front", true, 1280, 720};
            const CameraDevice selfie{"Selfie", true, 640, 480};
            // On the desktop the refused answer is never asked for, so the feed opens after one
            // second; on Android the request adds its half second. Of two front cameras the first
            // in the list wins, so Selfie opens although Front has the larger picture.
            const std::vector<Case> cases = {
                {"desktop", Engine::RuntimePlatform::Desktop, false, {back, front}, 0, FRAME + 1.0f, "Front", {}},
                {"android, granted after half a second", Engine::RuntimePlatform::Android, true, {front}, 1, FRAME + 1.5f, "Front", {}},
                {"android, refused", Engine::RuntimePlatform::Android, false, {front}, 1, std::nullopt, "",
                 {"Camera permission was not granted; the camera feed stays off."}},
                {"no front camera", Engine::RuntimePlatform::Desktop, true, {back}, 0, std::nullopt, "",
                 {"No front camera detected!"}},
                {"two front cameras", Engine::RuntimePlatform::Desktop, true, {back, selfie, front}, 0, FRAME + 1.0f, "Selfie", {}},
            };
            for (const Case& c : cases)
            {
                Engine::LogCapture capture;
                Engine::Scene other;
                other.Service<Engine::DeviceInfo>().SetPlatform(c.Platform);
                other.Service<Engine::Cameras>().SetDevices(c.Devices);
                other.Service<Permissions>().SetAnswer(Permissions::CAMERA, c.Grant, 0.5f);
                Engine::GameObject& object = other.CreateGameObject("Feed");
                CameraDisplay& display = object.AddComponent<CameraDisplay>();
                display.feedImage = &object.AddComponent<Engine::Image>();
                display.feedAspect = &object.AddComponent<Engine::AspectRatioFitter>();
                std::optional<float> openedAt;
                while (Engine::Time::GameTime() < 3.0f && !openedAt)
                {
                    other.Step(FRAME);
                    if (display.CameraFeed()) openedAt = Engine::Time::GameTime();
                }
                EXPECT_EQ(other.Service<Permissions>().RequestCount(Permissions::CAMERA), c.Requests) << c.Name;
                // Exact comparison works because each time is a whole number of frames: 65 for
                // FRAME + 1.0 and 97 for FRAME + 1.5. An empty value equals an empty one, which
                // covers the cases without a feed.
                EXPECT_EQ(openedAt, c.OpensAt) << c.Name;
                if (display.CameraFeed())
                {
                    EXPECT_EQ(display.CameraFeed()->DeviceName(), c.OpenedDevice) << c.Name;
                    EXPECT_TRUE(display.CameraFeed()->IsPlaying()) << c.Name;
                    EXPECT_EQ(display.feedImage->GetTexture(), display.CameraFeed()) << c.Name;
                }
                std::vector<std::string> warnings;
                for (const Engine::LogEntry& entry : capture.Entries()) warnings.push_back(entry.Message);
                EXPECT_EQ(warnings, c.Warnings) << c.Name;
            }
        }

        TEST_F(CameraTest, TheAspectRatioIsReadOnceWhenPlayingStartsAndAFeedWithoutHeightGivesNone)
        {
            struct Case
            {
                int32_t Width;
                int32_t Height;
                float Ratio;
            };
            // 1280 x 720 gives about 1.778; with a height of 0 there is nothing to divide by, and
            // 1 is expected.
            for (const Case& c : std::vector<Case>{{1280, 720, 1280.0f / 720.0f}, {640, 0, 1.0f}})
            {
                Engine::Scene other;
                other.Service<Engine::Cameras>().SetDevices({{"Front", true, c.Width, c.Height}});
                Engine::GameObject& object = other.CreateGameObject("Feed");
                CameraDisplay& display = object.AddComponent<CameraDisplay>();
                display.feedImage = &object.AddComponent<Engine::Image>();
                display.feedAspect = &object.AddComponent<Engine::AspectRatioFitter>();
                while (Engine::Time::GameTime() < FRAME + 1.0f) other.Step(FRAME);
                ASSERT_TRUE(display.CameraFeed()) << c.Width << "x" << c.Height;
                EXPECT_EQ(display.feedAspect->AspectRatio(), c.Ratio) << c.Width << "x" << c.Height;
                // The device turning round later does not change the ratio.
                other.Service<Engine::Cameras>().SetDevices({{"Front", true, c.Height, c.Width}});
                // Restarting the feed and stepping a frame gives the display a chance to read the
                // ratio again; the turned size of the first case would make it 720 / 1280 =
                // 0.5625.
                display.StopCamera();
                display.PlayCamera();
                other.Step(FRAME);
                EXPECT_EQ(display.feedAspect->AspectRatio(), c.Ratio) << c.Width << "x" << c.Height;
            }
        }

        TEST_F(CameraTest, StopAndPlayActOnAnOpenFeedOnlyAndDestroyingTheDisplayStopsIt)
        {
            Cameras().SetDevices({{"Front", true, 1280, 720}});
            CameraDisplay& display = MakeDisplay();
            display.StopCamera();
            display.PlayCamera();
            EXPECT_EQ(Cameras().OpenedCount(), 0);
            StepTo(FRAME + 1.0f);
            // The shared pointer keeps the feed alive after the display is destroyed, so its state
            // can still be read at the end.
            const std::shared_ptr<Engine::CameraFeed> feed = display.CameraFeed();
            ASSERT_TRUE(feed);
            display.StopCamera();
            display.StopCamera();
            EXPECT_FALSE(feed->IsPlaying());
            display.PlayCamera();
            EXPECT_TRUE(feed->IsPlaying());
            // Two stop calls leave one record: stopping a stopped feed adds none. Playing again
            // resumes the same feed, so the opened count stays at 1.
            EXPECT_EQ(Count("camera", "camera feed Front stops"), 1);
            EXPECT_EQ(Cameras().OpenedCount(), 1);
            Engine::Object::Destroy(&display);
            Step();
            EXPECT_FALSE(feed->IsPlaying());
        }

        TEST_F(CameraTest, ThePermissionRoutineAsksOnceOnAndroidAndWaitsUntilGranted)
        {
            Device().SetPlatform(Engine::RuntimePlatform::Android);
            Access().SetAnswer(Permissions::CAMERA, false, 0.25f);
            Add<CameraPermission>("Permission");
            StepTo(2.0f);
            EXPECT_EQ(Access().RequestCount(Permissions::CAMERA), 1);
            // The refusal came after 0.25 seconds, yet the routine still waits at 2.0 without a
            // second request. The count comes from the one scheduler instance, so it holds only
            // while nothing else in the test leaves a routine waiting.
            EXPECT_EQ(Scheduler().WaitingCount(), 1u);
            Access().SetGranted(Permissions::CAMERA, true);
            Step(2);
            EXPECT_EQ(Scheduler().WaitingCount(), 0u);
            EXPECT_EQ(Access().RequestCount(Permissions::CAMERA), 1);
        }

        TEST_F(CameraTest, ThePermissionRoutineEndsAtOnceOffAndroid)
        {
            // The platform is left as the scene sets it up, which the test takes not to be
            // Android.
            Add<CameraPermission>("Permission");
            Step();
            EXPECT_EQ(Access().RequestCount(Permissions::CAMERA), 0);
            EXPECT_EQ(Scheduler().WaitingCount(), 0u);
        }
    }
}
