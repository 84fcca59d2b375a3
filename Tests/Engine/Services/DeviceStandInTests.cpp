/*
 * Checks services that stand in for a device: screen, permissions, cameras and render textures,
 * along with the text label and date formatting. Apart from the date test, each test builds its
 * own Scene and takes the service or component from it. Results are read from counters, from the
 * objects themselves or from Scene::Records, the log in which requests and changes are written
 * down as text. Delays pass through scene.Step, so a test decides exactly how much time has gone
 * by.
 */
#include "Engine/Core/Errors.h"
#include "Engine/Device/CameraFeed.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/Permissions.h"
#include "Engine/Device/Screen.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/TextLabel.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
    using namespace Engine;

    TEST(Screen, ResolutionRequestsAreRecordedOnlyWhenTheyChange)
    {
        Scene scene;
        Screen& screen = scene.Service<Screen>();
        EXPECT_EQ(screen.Width(), Screen::DEFAULT_WIDTH);
        EXPECT_EQ(screen.ResolutionHeight(), Screen::DEFAULT_HEIGHT);

        screen.SetResolution(960, 540, true);
        screen.SetResolution(960, 540, true);
        // A negative width is taken as 0 and the height is kept. That differs from 960x540, so it
        // is recorded, while the repeated request before it is not: three calls, two records.
        screen.SetResolution(-3, 540, false);
        ASSERT_EQ(scene.Records().size(), 2u);
        EXPECT_EQ(scene.Records()[0].Text, "resolution 960x540 full screen");
        EXPECT_EQ(scene.Records()[1].Text, "resolution 0x540");

        screen.SetSize(-1, 720);
        EXPECT_EQ(screen.Width(), 0);
        EXPECT_EQ(screen.Height(), 720);
    }

    TEST(TextLabel, EachChangeOfTextIsRecordedWithItsObject)
    {
        Scene scene;
        auto& label = scene.CreateGameObject("Viewer").AddComponent<TextLabel>();
        label.SetText("hello");
        label.SetText("hello");
        // Clearing the text is a change like any other and leaves a record with nothing after the
        // object's name.
        label.SetText("");
        ASSERT_EQ(scene.Records().size(), 2u);
        EXPECT_EQ(scene.Records()[0].Category, "ui");
        EXPECT_EQ(scene.Records()[0].Text, "Viewer: hello");
        EXPECT_EQ(scene.Records()[1].Text, "Viewer: ");
        EXPECT_EQ(label.Text(), "");
    }

    TEST(Screen, EveryResolutionRequestIsCountedChangedOrNot)
    {
        Scene scene;
        Screen& screen = scene.Service<Screen>();
        // Not even the first request leaves a record, which shows that a new screen already stands
        // at 1920x1080 full screen. The counter still rises with each call.
        for (int i = 0; i < 3; ++i) screen.SetResolution(1920, 1080, true);
        EXPECT_EQ(screen.ResolutionRequests(), 3);
        EXPECT_TRUE(scene.Records().empty());
    }

    TEST(Permissions, ARequestIsAnsweredAfterItsRealDelayAndARequestMeanwhileJoinsIt)
    {
        Scene scene;
        Permissions& permissions = scene.Service<Permissions>();
        permissions.SetAnswer(Permissions::CAMERA, true, 0.5f);
        const Task first = permissions.RequestUserPermission(Permissions::CAMERA);
        const Task second = permissions.RequestUserPermission(Permissions::CAMERA);
        // While an answer is pending, a further request gets the same task and is not counted.
        EXPECT_EQ(first, second);
        EXPECT_EQ(permissions.RequestCount(Permissions::CAMERA), 1);
        Time::SetTimeScale(0.0f);
        // Game time stands still, so only real time can bring the answer: 32 steps of 1/64 s are
        // exactly the 0.5 s asked for.
        for (int i = 0; i < 32; ++i) scene.Step(1.0f / 64.0f);
        Time::SetTimeScale(1.0f);
        EXPECT_TRUE(first.IsCompletedSuccessfully());
        EXPECT_TRUE(permissions.HasUserAuthorizedPermission(Permissions::CAMERA));
        permissions.SetAnswer(Permissions::CAMERA, false, 0.0f);
        // A delay of zero answers inside the call, without a Step. The earlier request is
        // finished, so this one counts anew, and its refusal takes back the permission granted
        // before.
        EXPECT_TRUE(permissions.RequestUserPermission(Permissions::CAMERA).IsCompleted());
        EXPECT_FALSE(permissions.HasUserAuthorizedPermission(Permissions::CAMERA));
        EXPECT_EQ(permissions.RequestCount(Permissions::CAMERA), 2);
    }

    TEST(CameraFeed, AFeedTakesItsDeviceSizeWhenPlayingStarts)
    {
        Scene scene;
        Cameras& cameras = scene.Service<Cameras>();
        cameras.SetDevices({{"Front", true, 1280, 720}});
        const std::shared_ptr<CameraFeed> feed = cameras.OpenFeed("Front");
        EXPECT_EQ(feed->Width(), 0);
        feed->Play();
        cameras.SetDevices({{"Front", true, 720, 1280}});
        // The device has swapped its sides, but a playing feed keeps the size it took at Play; the
        // new one is read after Stop and Play.
        EXPECT_EQ(feed->Width(), 1280);
        EXPECT_EQ(feed->Height(), 720);
        feed->Stop();
        feed->Play();
        EXPECT_EQ(feed->Width(), 720);
    }

    TEST(RenderTextures, MemoryIsHeldFromCreationUntilReleaseAndAnEmptySizeIsRefused)
    {
        Scene scene;
        RenderTextures& textures = scene.Service<RenderTextures>();
        const std::shared_ptr<RenderTexture> texture = textures.Create(960, 540, 24);
        textures.Create(4, 4, 0)->Release();
        texture->Release();
        // Releasing twice must have no further effect. With two textures created, counting this
        // third release would bring LiveCount to -1.
        texture->Release();
        EXPECT_EQ(textures.CreatedCount(), 2);
        EXPECT_EQ(textures.LiveCount(), 0);
        EXPECT_FALSE(texture->IsCreated());
        EXPECT_THROW(textures.Create(0, 540, 24), ArgumentError);
        EXPECT_EQ(scene.Records().front().Text, "render texture #1 960x540 created, depth 24 bits");
    }

    TEST(DateTimeCulture, TheGeneralPatternIsTheShortDateThenTheLongTime)
    {
        struct Case
        {
            DateTimeCulture Culture;
            std::string Expected;
        };
        using namespace std::chrono;
        const sys_seconds time = sys_days{year{2026} / 3 / 7} + hours{15} + minutes{4} + seconds{9};
        // One moment in three cultures: the default pads to two digits and uses 24 hours, h turns
        // 15 into 3 with tt adding PM, and yy keeps the 26 of 2026. A single space joins date and
        // time.
        const std::vector<Case> cases = {
            {{}, "03/07/2026 15:04:09"},
            {{"M/d/yyyy", "h:mm:ss tt"}, "3/7/2026 3:04:09 PM"},
            {{"dd.MM.yy", "HH:mm"}, "07.03.26 15:04"},
        };
        for (const Case& c : cases) EXPECT_EQ(c.Culture.FormatGeneral(time), c.Expected) << c.Expected;
        EXPECT_EQ(DateTimeCulture{}.FormatGeneral(sys_days{year{2026} / 1 / 1}), "01/01/2026 00:00:00");
    }
}
