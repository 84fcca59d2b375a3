#include "Tests/AppShell/AppShellFixture.h"

#include "AppShell/NetworkChecker.h"
#include "AppShell/OrientationListener.h"

#include <gtest/gtest.h>

namespace Veltrane::Runtime::AppShell::Testing
{
    namespace
    {
        using Engine::DeviceOrientation;

        class WatcherTest : public AppShellFixture
        {
        protected:
            // The game times at which the probe's operation was called.
            std::vector<float> HitTimes(const std::string& probe) const
            {
                std::vector<float> times;
                for (const Engine::SceneRecord& record : scene.Records())
                    if (record.Category == "scene-event" && record.Text == probe + ".Hit") times.push_back(record.Time);
                return times;
            }
        };

        TEST_F(WatcherTest, AnOutageFromThreeToTwelveSecondsIsNoticedAtTheChecksAtFiveAndTen)
        {
            NetworkChecker& checker = Add<NetworkChecker>("Network");
            Wire(checker.OnNetworkDisconnected, "Offline");
            Step();
            const float started = Engine::Time::GameTime();
            StepTo(started + 3.0f);
            Device().SetInternetReachability(Engine::NetworkReachability::NotReachable);
            StepTo(started + 12.0f);
            Device().SetInternetReachability(Engine::NetworkReachability::ViaCarrierDataNetwork);
            StepTo(started + 21.0f);
            EXPECT_EQ(HitTimes("Offline"), (std::vector<float>{started + 5.0f, started + 10.0f}));
        }

        TEST_F(WatcherTest, ATimeScaleOfZeroHoldsTheChecksAndAnIntervalOfZeroChecksOncePerFrame)
        {
            NetworkChecker& checker = Add<NetworkChecker>("Network");
            Wire(checker.OnNetworkDisconnected, "Offline");
            Device().SetInternetReachability(Engine::NetworkReachability::NotReachable);
            Step();
            Engine::Time::SetTimeScale(0.0f);
            Step(64 * 6);
            EXPECT_TRUE(HitTimes("Offline").empty());
            Engine::Time::SetTimeScale(1.0f);
            checker.checkInterval = 0.0f;
            StepTo(6.0f);
            const size_t before = HitTimes("Offline").size();
            Step(3);
            EXPECT_EQ(HitTimes("Offline").size(), before + 3);
        }

        TEST_F(WatcherTest, OnlyTurnsToALandscapeSideRaiseTheirEvents)
        {
            struct Case
            {
                DeviceOrientation Start;
                std::vector<DeviceOrientation> Turns;
                std::vector<std::string> Raised;
            };
            const std::vector<Case> cases = {
                {DeviceOrientation::Portrait,
                 {DeviceOrientation::LandscapeLeft, DeviceOrientation::FaceUp, DeviceOrientation::LandscapeLeft},
                 {"Left.Hit", "Left.Hit"}},
                {DeviceOrientation::LandscapeRight,
                 {DeviceOrientation::LandscapeRight, DeviceOrientation::PortraitUpsideDown, DeviceOrientation::LandscapeRight,
                  DeviceOrientation::LandscapeLeft},
                 {"Right.Hit", "Left.Hit"}},
            };
            for (const Case& c : cases)
            {
                Engine::Scene other;
                other.Service<Engine::DeviceInfo>().SetOrientation(c.Start);
                OrientationListener& listener = other.CreateGameObject("Orientation").AddComponent<OrientationListener>();
                listener.onLandscapeLeft.AddCall(other.CreateGameObject("Left").AddComponent<Probe>().GetGameObject(), "Hit");
                listener.onLandscapeRight.AddCall(other.CreateGameObject("Right").AddComponent<Probe>().GetGameObject(), "Hit");
                other.Step(FRAME);
                for (DeviceOrientation turn : c.Turns)
                {
                    other.Service<Engine::DeviceInfo>().SetOrientation(turn);
                    other.Step(FRAME);
                }
                std::vector<std::string> raised;
                for (const Engine::SceneRecord& record : other.Records())
                    if (record.Category == "scene-event") raised.push_back(record.Text);
                EXPECT_EQ(raised, c.Raised) << Engine::EnumToString(c.Start);
                EXPECT_EQ(listener.LastOrientation(), c.Turns.back());
            }
        }
    }
}
