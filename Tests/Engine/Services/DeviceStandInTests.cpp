#include "Engine/Device/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/TextLabel.h"

#include <gtest/gtest.h>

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
        label.SetText("");
        ASSERT_EQ(scene.Records().size(), 2u);
        EXPECT_EQ(scene.Records()[0].Category, "ui");
        EXPECT_EQ(scene.Records()[0].Text, "Viewer: hello");
        EXPECT_EQ(scene.Records()[1].Text, "Viewer: ");
        EXPECT_EQ(label.Text(), "");
    }
}
