/*
 * Checks what the audio manager records for each played sound and what the main camera shortcut
 * returns, both against a scene stepped by the shared fixture. The audio test seeds the shared
 * random generator, plays clips, and compares the stored records and the scene's "Audio" lines
 * with what a second, equally seeded generator predicts. The camera test moves through three
 * stages whose order matters: no tagged object, a tagged and posed one, and the same one
 * deactivated.
 */
#include "Tests/Framework/Services/PlatformFixture.h"

#include "Framework/Cameras/MainCamera.h"
#include "Framework/Properties/AssetTypes.h"
#include "Framework/Services/AudioManager.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/Random.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace Veltrane::Runtime::Common::PlatformTesting
{
    namespace
    {
        using AudioManagerTest = PlatformTest;
        using MainCameraTest = PlatformTest;

        // Keeps the order in which the scene recorded the lines, so comparing with a literal
        // vector checks sequence as well as text.
        std::vector<std::string> Lines(const Engine::Scene& scene, const std::string& category)
        {
            std::vector<std::string> lines;
            for (const Engine::SceneRecord& record : scene.Records())
                if (record.Category == category) lines.push_back(record.Text);
            return lines;
        }

        // A rotated vector carries rounding error, so each axis gets a tolerance; values that are
        // only stored and read back are compared exactly elsewhere.
        void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected)
        {
            EXPECT_NEAR(actual.x, expected.x, 1e-5f);
            EXPECT_NEAR(actual.y, expected.y, 1e-5f);
            EXPECT_NEAR(actual.z, expected.z, 1e-5f);
        }
    }

    TEST_F(AudioManagerTest, ASoundEffectIsRecordedWithItsDrawnPitchAndPlace)
    {
        Engine::GameObject& hero = m_Scene.CreateGameObject("Hero");
        hero.GetTransform().SetPosition({0.0f, 1.0f, 2.0f});
        AudioClip slash("Slash");
        AudioClip step("Step");
        Step(2);
        // The manager draws its pitch from the shared generator, so nothing else may draw between
        // this seed and the first play, or the two sequences drift apart.
        Engine::Random::Shared().Seed(7);
        Engine::Random expected(7);

        AudioConfigSoundEffect spatial;
        spatial.Pitch = {0.9f, 1.1f};
        spatial.SpatialBlend = 1.0f;
        spatial.TimeMode = Engine::TimeMode::UnscaledTime;
        spatial.Target = Engine::Ref<Engine::GameObject>(&hero);
        // Differs from the hero's (0, 1, 2) on every axis, so the record shows which of the two
        // places was used.
        spatial.Position = Engine::Vector3(5.0f, 5.0f, 5.0f);
        AudioManager& audio = AudioManager::Instance();
        EXPECT_TRUE(audio.PlaySoundEffect(&slash, spatial, Args(&hero)).IsCompletedSuccessfully());

        AudioConfigSoundEffect flat;
        flat.Volume = 0.5f;
        EXPECT_TRUE(audio.PlaySoundEffect(&step, flat, Args()).IsCompletedSuccessfully());
        EXPECT_TRUE(audio.PlaySoundEffect(nullptr, flat, Args()).IsCompletedSuccessfully());

        ASSERT_EQ(audio.Records().size(), 2u) << "no clip plays nothing";
        const AudioRecord& first = audio.Records()[0];
        EXPECT_EQ(first.Frame, 2);
        EXPECT_EQ(first.Channel, "SoundEffect");
        EXPECT_EQ(first.Clip, "Slash");
        EXPECT_EQ(first.Volume, 1.0f);
        // Has to be the first draw from this generator and use the same bounds; equal seeds then
        // give an identical float, which allows exact equality.
        const float pitch = expected.Range(0.9f, 1.1f);
        EXPECT_EQ(first.Pitch, pitch);
        EXPECT_GE(first.Pitch, 0.9f);
        EXPECT_LE(first.Pitch, 1.1f);
        EXPECT_EQ(first.SpatialBlend, 1.0f);
        EXPECT_EQ(first.TimeMode, Engine::TimeMode::UnscaledTime);
        EXPECT_EQ(first.Position, Engine::Vector3(0.0f, 1.0f, 2.0f)) << "the target's place wins over the position";
        EXPECT_EQ(first.Target, "Hero");
        const AudioRecord& second = audio.Records()[1];
        EXPECT_EQ(second.Pitch, 1.0f);
        // With neither target nor position configured, the place stays unset and the scene line
        // drops its "at" and "target" parts.
        EXPECT_FALSE(second.Position.has_value());
        EXPECT_TRUE(second.Target.empty());

        EXPECT_EQ(Lines(m_Scene, "Audio"),
                  (std::vector<std::string>{
                      fmt::format("SoundEffect 'Slash' volume 1 pitch {} blend 1 at (0, 1, 2) target 'Hero' UnscaledTime", pitch),
                      "SoundEffect 'Step' volume 0.5 pitch 1 blend 0 GameTime"}));
        audio.ClearRecords();
        EXPECT_TRUE(audio.Records().empty());
    }

    TEST_F(MainCameraTest, TheShortcutReadsTheObjectTaggedMainCamera)
    {
        EXPECT_EQ(Cameras::MainCamera::Get(), nullptr);
        EXPECT_EQ(Cameras::MainCamera::Position(), Engine::Math::Zero());
        EXPECT_EQ(Cameras::MainCamera::Forward(), Engine::Math::Forward());
        EXPECT_EQ(Cameras::MainCamera::InverseTransformDirection({1.0f, 2.0f, 3.0f}), Engine::Vector3(1.0f, 2.0f, 3.0f));

        // Made before the real camera, so a lookup that ignored tags and took the first object
        // would be caught.
        m_Scene.CreateGameObject("Decoy").SetTag("Untagged");
        Engine::GameObject& camera = m_Scene.CreateGameObject("Camera");
        camera.SetTag(Cameras::MainCamera::TAG);
        camera.GetTransform().SetPositionAndRotation({0.0f, 3.0f, -5.0f}, Engine::Math::Euler(0.0f, 90.0f, 0.0f));
        EXPECT_EQ(Cameras::MainCamera::Get(), &camera);
        EXPECT_EQ(Cameras::MainCamera::Position(), Engine::Vector3(0.0f, 3.0f, -5.0f));
        // A yaw of 90 degrees turns forward onto right, and the inverse brings right back to
        // forward.
        ExpectNear(Cameras::MainCamera::Forward(), Engine::Math::Right());
        ExpectNear(Cameras::MainCamera::InverseTransformDirection(Engine::Math::Right()), Engine::Math::Forward());
        camera.SetActive(false);
        EXPECT_EQ(Cameras::MainCamera::Get(), nullptr) << "an inactive camera is not the main camera";
    }
}
