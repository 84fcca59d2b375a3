/*
 * Runs camera shots inside a real scene and checks the hooks they receive, the position the camera
 * takes and where their look system aims. Each shot type is handed to a ShotCamera component, and
 * a CameraBase is told which ShotCamera to show. Stepping the scene then drives both, and the
 * recorded hook texts and the transforms show what happened and in which order.
 */
#include "Framework/Cameras/CameraBase.h"
#include "Framework/Cameras/ShotCamera.h"
#include "Framework/Cameras/ShotSystemLook.h"
#include "Framework/Cameras/ShotSystemZoom.h"
#include "Framework/Cameras/ShotTypeLook.h"

#include "Engine/Core/IdString.h"
#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Cameras
{
    namespace
    {
        // A power of two is exact in float, so adding frames gathers no rounding error.
        constexpr float FRAME = 1.0f / 64.0f;

        // A look shot that writes down each hook it gets.
        class RecordingShot final : public ShotTypeLook
        {
        public:
            explicit RecordingShot(std::vector<std::string>* journal) : m_Journal(journal) {}
            void OnBeforeAwake(ShotCamera& c) override { ShotTypeLook::OnBeforeAwake(c); m_Journal->push_back("awake"); }
            void OnBeforeStart(ShotCamera& c) override { ShotTypeLook::OnBeforeStart(c); m_Journal->push_back("start"); }
            void OnBeforeDestroy(ShotCamera& c) override { ShotTypeLook::OnBeforeDestroy(c); m_Journal->push_back("destroy"); }
            // The base hook runs first, so the text shows what IsActive() says after the base has
            // handled the change.
            void OnBeforeEnable(CameraBase& c) override { ShotTypeLook::OnBeforeEnable(c); m_Journal->push_back(IsActive() ? "enable shown" : "enable hidden"); }
            void OnBeforeDisable(CameraBase& c) override { ShotTypeLook::OnBeforeDisable(c); m_Journal->push_back(IsActive() ? "disable shown" : "disable hidden"); }
            void OnBeforeUpdate() override
            {
                ShotTypeLook::OnBeforeUpdate();
                m_Journal->push_back("update");
                // Moves a step each frame so the camera base has somewhere to go.
                SetPosition(Position() + Engine::Vector3(1, 0, 0));
            }
            void OnAfterUpdate() override { ShotTypeLook::OnAfterUpdate(); m_Journal->push_back("after"); }

        private:
            // Not owned. It must outlive the shot, whose destroy hook still writes to it.
            std::vector<std::string>* m_Journal;
        };

        class ShotCameraTest : public ::testing::Test
        {
        protected:
            ShotCamera& MakeShot(const std::string& name, std::vector<std::string>* journal)
            {
                Engine::GameObject& object = scene.CreateGameObject(name);
                return object.AddComponent<ShotCamera>(std::make_unique<RecordingShot>(journal));
            }

            // Before the scene: its objects write here until it is gone.
            std::vector<std::string> first, second;
            Engine::Scene scene;
        };

        TEST_F(ShotCameraTest, TheCameraBaseEnablesOneShotAtATimeAndMovesToItAfterItUpdates)
        {
            ShotCamera& a = MakeShot("A", &first);
            ShotCamera& b = MakeShot("B", &second);
            Engine::GameObject& cameraObject = scene.CreateGameObject("Camera");
            CameraBase& camera = cameraObject.AddComponent<CameraBase>();
            // Chosen before the first step, so the enable is expected between awake and start.
            camera.ChangeShot(&a);
            scene.Step(FRAME);
            EXPECT_EQ(first, (std::vector<std::string>{"awake", "enable shown", "start", "update", "after"}));
            // The shot moves one unit in its own update. A camera that copied the position before
            // that update would trail it by one unit.
            EXPECT_EQ(cameraObject.GetTransform().Position(), a.GetTransform().Position());

            camera.ChangeShot(&b);
            // Choosing the same shot again must leave it shown, with "enable shown" still its last
            // entry.
            camera.ChangeShot(&b);
            EXPECT_EQ(first.back(), "disable hidden") << "the old shot is no longer shown when it hears of it";
            EXPECT_EQ(second.back(), "enable shown");
            EXPECT_FALSE(a.IsActive());
            EXPECT_EQ(b.Camera(), &camera);
            scene.Step(FRAME);
            EXPECT_EQ(first.back(), "after") << "a hidden shot still updates";
            EXPECT_EQ(cameraObject.GetTransform().Position(), b.GetTransform().Position());

            // Destroyed while it is the current shot: after the step the camera must have let go
            // of it rather than keep a dangling pointer.
            Engine::Object::Destroy(&b.GetGameObject());
            scene.Step(FRAME);
            EXPECT_EQ(second.back(), "destroy");
            EXPECT_EQ(camera.Shot(), nullptr);
        }

        TEST_F(ShotCameraTest, TheLookSystemTurnsTheShotTowardTheTargetPlusOffsetAndOnlyWhileOn)
        {
            Engine::GameObject& player = scene.CreateGameObject("Player");
            player.SetTag("Player");
            player.GetTransform().SetPosition({0, 0, 10});
            Engine::GameObject& object = scene.CreateGameObject("Shot");
            auto type = std::make_unique<ShotTypeLook>(
                ShotSystemLook(Common::GetGameObjectPlayer::Create(), Common::PropertyGetDirection(Engine::Vector3(10, 0, 0))));
            // Taken before the move, because the component owns the shot from then on. The pointer
            // is good only while that component lives.
            ShotTypeLook* shot = type.get();
            object.AddComponent<ShotCamera>(std::move(type));
            scene.Step(FRAME);
            // The player at (0, 0, 10) plus the offset (10, 0, 0) gives (10, 0, 10). Seen from the
            // origin that is halfway between x and z, so both parts of the unit forward vector are
            // the square root of 0.5.
            EXPECT_EQ(shot->Look().GetLookPosition(*shot), Engine::Vector3(10, 0, 10));
            const Engine::Vector3 forward = object.GetTransform().Forward();
            EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-5f);
            EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-5f);

            // Switched off, the system reports no target and a zero position, without the offset.
            shot->Look().SetActive(false);
            EXPECT_EQ(shot->Look().GetLookTarget(*shot), nullptr);
            EXPECT_EQ(shot->Look().GetLookPosition(*shot), Engine::Vector3(0, 0, 0));
        }

        TEST_F(ShotCameraTest, SystemsAreFoundByTheirTextHashId)
        {
            ShotTypeLook shot;
            EXPECT_EQ(shot.GetSystem<ShotSystemLook>(), &shot.Look());
            // A system the shot type does not carry gives null, so callers have to check the
            // result.
            EXPECT_EQ(shot.GetSystem<ShotSystemZoom>(), nullptr);
            EXPECT_EQ(ShotSystemLook::ID, Engine::IdString("ShotSystemLook").Hash());
        }
    }
}
