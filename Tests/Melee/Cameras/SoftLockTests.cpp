/*
 * Puts a soft-lock camera shot in a small scene and checks the ratio, angles and position it works
 * out from the hero and its combat target. The scene is built anew for each test. The shot reads
 * its orbit from the fixture's input vector, so a test steers by writing to that vector and
 * stepping frames. The shot is hidden until Show is called, and it takes orbit input only while
 * shown. Current values trail their targets, so some tests step for seconds before comparing.
 */
#include "Melee/Runtime/Cameras/ShotTypeSoftLock.h"
#include "Melee/Runtime/RegisterMelee.h"

#include "Framework/Cameras/CameraBase.h"
#include "Framework/Cameras/MainCamera.h"
#include "Framework/Cameras/ShotCamera.h"
#include "Framework/Characters/Character.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Veltrane::Runtime::Melee
{
    namespace
    {
        // A power of two is exact in binary, so 64 frames add up to one second without drift.
        constexpr float FRAME = 1.0f / 64.0f;

        // An orbit input the test sets by hand.
        class HeldInput final : public Common::TInputValueVector2
        {
        public:
            // Keeps the address, not the value: a later write to the vector is what the next Read
            // returns.
            explicit HeldInput(Engine::Vector2* value) : m_Value(value) {}
            Engine::Vector2 Read() const override { return *m_Value; }

        private:
            Engine::Vector2* m_Value;
        };

        bool Finite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

        // The hero at the origin facing +z with the foe as its combat target; the camera behind, on the
        // soft-lock shot.
        class SoftLockTest : public ::testing::Test
        {
        protected:
            // gtest builds a new fixture for each test, so the registration has to bear being
            // repeated.
            SoftLockTest() { RegisterMelee(); }

            void SetUp() override
            {
                Engine::GameObject& heroObject = scene.CreateGameObject("Hero");
                heroObject.SetTag("Player");
                hero = &heroObject.AddComponent<Characters::Character>();
                foeObject = &scene.CreateGameObject("Foe");
                foeObject->AddComponent<Characters::Character>();
                hero->Combat().Targets().SetPrimary(foeObject);

                Engine::GameObject& shotObject = scene.CreateGameObject("Shot");
                auto type = std::make_unique<ShotTypeSoftLock>();
                // Taken before the unique_ptr is moved into the camera component, which owns the
                // shot type from then on.
                shot = type.get();
                shot->SoftLock().SetInputOrbit(Common::InputSlotVector2(std::make_unique<HeldInput>(&input)));
                shotCamera = &shotObject.AddComponent<Cameras::ShotCamera>(std::move(type));

                Engine::GameObject& cameraObject = scene.CreateGameObject("Camera");
                cameraObject.SetTag(Cameras::MainCamera::TAG);
                cameraObject.GetTransform().SetPosition({0, 2, -5});
                camera = &cameraObject.AddComponent<Cameras::CameraBase>();
            }

            void Show() { camera->ChangeShot(shotCamera); }
            void Step(int frames = 1)
            {
                for (int i = 0; i < frames; ++i) scene.Step(FRAME);
            }
            ShotSystemSoftLock& System() { return shot->SoftLock(); }

            Engine::Scene scene;
            Characters::Character* hero = nullptr;
            Engine::GameObject* foeObject = nullptr;
            ShotTypeSoftLock* shot = nullptr;
            Cameras::ShotCamera* shotCamera = nullptr;
            Cameras::CameraBase* camera = nullptr;
            Engine::Vector2 input{0.0f};
        };

        TEST_F(SoftLockTest, TheRatioMeasuresTheTargetAcrossTheScreenPlaneOnly)
        {
            struct Case
            {
                Engine::Vector3 Foe;
                float Min, Max;
                float Ratio;
            };
            // The ratios fit (distance - Min) / (Max - Min), clamped to 0 to 1, with the distance
            // taken over x and y alone. The foe at (2, 0, 7) gives (2 - 1) / (3 - 1) = 0.5
            // whatever its depth, 9 is clamped to 1 and 0.5 to 0. Equal distances leave nothing to
            // divide by and give 0.
            const std::vector<Case> cases = {
                {{2, 0, 0}, 1, 3, 0.5f},
                {{0, 0, 5}, 1, 3, 0.0f}, // straight ahead: along the camera's forward axis
                {{2, 0, 7}, 1, 3, 0.5f},
                {{0, 1.5f, 0}, 1, 3, 0.25f},
                {{9, 0, 0}, 1, 3, 1.0f},
                {{0.5f, 0, 0}, 1, 3, 0.0f},
                {{2, 0, 0}, 2, 2, 0.0f}, // equal distances
            };
            Step();
            // Without rotation the screen plane is the world's x and y. No frame is stepped after
            // this, so the shot cannot turn the camera again between cases.
            shotCamera->GetTransform().SetRotation(Engine::Math::Identity());
            for (const Case& c : cases)
            {
                foeObject->GetTransform().SetPosition(c.Foe);
                System().SetDistances(c.Min, c.Max);
                EXPECT_NEAR(System().ComputeRatio(*shot), c.Ratio, 1e-6f) << "foe at " << c.Foe.x << ", " << c.Foe.y << ", " << c.Foe.z;
            }
            hero->Combat().Targets().SetPrimary(nullptr);
            EXPECT_EQ(System().ComputeRatio(*shot), 0.0f) << "without a target the player measures against itself";
        }

        TEST_F(SoftLockTest, SettledWithTheTargetTwoToTheSideTheCameraRisesAndBacksOffHalfway)
        {
            foeObject->GetTransform().SetPosition({2, 0, 0});
            Show();
            Step(64 * 10);
            // Midway between the hero at 0 and the foe at 2. At ratio 0.5 the centre sits 1.5
            // above this point and the camera 4.5 away from that centre.
            const Engine::Vector3 lookPoint{1, 0, 0};
            EXPECT_NEAR(System().CurrentRatio(), 0.5f, 1e-4f);
            const Engine::Vector3 centre = System().LastTargetPosition();
            EXPECT_NEAR(Engine::Math::Distance(centre, lookPoint + Engine::Vector3(0, 1.5f, 0)), 0.0f, 1e-3f);
            EXPECT_NEAR(Engine::Math::Distance(shotCamera->GetTransform().Position(), centre), 4.5f, 1e-3f);
            EXPECT_EQ(camera->GetTransform().Position(), shotCamera->GetTransform().Position()) << "the camera base moved to the shot";
        }

        TEST_F(SoftLockTest, InputTurnsTheTargetAnglesWhileTheShotIsShownAndTheCurrentOnesFollow)
        {
            Show();
            Step();
            const float yaw = System().Yaw();
            input = {1, 0};
            Step(64);
            EXPECT_FLOAT_EQ(System().Yaw(), yaw + 180.0f) << "one second at 180 degrees per second";
            // The current yaw is smoothed: after a second it is past halfway but still short of
            // its target.
            EXPECT_LT(System().CurrentAngles().y, yaw + 180.0f);
            EXPECT_GT(System().CurrentAngles().y, yaw + 90.0f);

            input = {0, 1};
            Step(64);
            // One second of full input reaches this limit, so the comparison can be exact.
            EXPECT_EQ(System().Pitch(), 30.0f) << "half the default maximum pitch";

            input = {0, 0};
            const float pitch = System().Pitch();
            Step(8);
            EXPECT_EQ(System().Pitch(), pitch) << "no input leaves the targets alone";

            // With the shot hidden, held input must leave the angles alone, while the foe's move
            // to the side must still raise the ratio.
            camera->ChangeShot(nullptr);
            input = {1, 1};
            const Engine::Vector2 before{System().Pitch(), System().Yaw()};
            foeObject->GetTransform().SetPosition({4, 0, 0});
            Step(32);
            EXPECT_EQ(System().Pitch(), before.x) << "a shot not shown ignores input";
            EXPECT_EQ(System().Yaw(), before.y);
            EXPECT_GT(System().CurrentRatio(), 0.0f) << "but still follows the fight";
        }

        TEST_F(SoftLockTest, TheCurrentYawTakesTheShorterArcAndIsNeverWrapped)
        {
            Show();
            Step();
            // SetRotation moves the current angles along with the targets, SetYaw the target
            // alone. From 10 to 350 the short way is -20, so the current yaw settles at 10 - 20 =
            // -10.
            System().SetRotation(0, 10);
            System().SetYaw(350);
            Step(64 * 8);
            EXPECT_NEAR(System().CurrentAngles().y, -10.0f, 1e-2f);
        }

        TEST_F(SoftLockTest, EnablingStartsWithoutASwingFromTheCamerasOwnYaw)
        {
            camera->GetTransform().SetRotation(Engine::Math::Euler(0, 90, 0));
            Show();
            EXPECT_NEAR(System().Yaw(), 90.0f, 1e-3f);
            // No frame has been stepped since Show, so the current angles start on their targets
            // and have nothing to smooth.
            EXPECT_EQ(System().CurrentAngles(), Engine::Vector2(System().Pitch(), System().Yaw()));
            EXPECT_LE(std::abs(System().Pitch()), 30.0f);
        }

        TEST_F(SoftLockTest, AFrameTimeOrSmoothTimeOfZeroGivesNoNaN)
        {
            foeObject->GetTransform().SetPosition({2, 0, 0});
            Show();
            // A time scale of 0 makes the frame time 0, which smoothing must not divide by. The
            // scale is static, so it has to go back to 1 for what follows.
            Engine::Time::SetTimeScale(0.0f);
            Step(4);
            EXPECT_TRUE(std::isfinite(System().CurrentRatio()));
            EXPECT_TRUE(Finite(shotCamera->GetTransform().Position()));
            Engine::Time::SetTimeScale(1.0f);
            System().SetSmoothTime(0.0f);
            Step(4);
            EXPECT_TRUE(std::isfinite(System().CurrentAngles().y));
            EXPECT_NEAR(System().CurrentRatio(), 0.5f, 1e-3f) << "a smooth time of 0 lands at once";
            EXPECT_TRUE(Finite(shotCamera->GetTransform().Position()));
        }

        TEST_F(SoftLockTest, IgnoreHoldsThePlayerAndItsTargetInTheSameTwoEntries)
        {
            Step();
            auto first = shot->Ignore();
            ASSERT_EQ(first.size(), 2u);
            EXPECT_EQ(first[0], &hero->GetTransform());
            EXPECT_EQ(first[1], &foeObject->GetTransform());
            hero->Combat().Targets().SetPrimary(nullptr);
            auto second = shot->Ignore();
            // The same address means that Ignore returns a view of entries kept by the shot, and
            // the second call changes what the first result shows. Without a target the second
            // entry is null, so a reader has to check it.
            EXPECT_EQ(second.data(), first.data());
            EXPECT_EQ(second[1], nullptr);
        }
    }
}
