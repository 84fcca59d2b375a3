/*
 * Checks how time scale requests, each made for a numbered layer with a delay and a duration,
 * combine into the one scale the engine runs at. A request waits out its delay, is live for its
 * duration and then drops its layer; the lowest live scale wins, and with no live layer the scale
 * is 1. Tests advance time with Step and compare Engine::Time::TimeScale() or the manager's own
 * answers. The manager and the engine clock are state shared between cases, so the table test
 * renews both before each one.
 */
#include "Tests/Framework/Services/PlatformFixture.h"

#include "Framework/Services/TimeManager.h"

#include "Engine/Core/Errors.h"
#include "Engine/Time/Time.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace Veltrane::Runtime::Common::PlatformTesting
{
    namespace
    {
        using TimeManagerTest = PlatformTest;

        // Delays and durations are written as multiples of one frame, so each change falls on a
        // known step.
        constexpr float F = FRAME;
    }

    TEST_F(TimeManagerTest, TheEngineRunsAtTheLowestScaleOfTheLiveLayersCountedInUnscaledTime)
    {
        struct Request
        {
            int Frame;
            int32_t Layer;
            TimeScaleRequest Value;
        };
        struct Case
        {
            const char* Name;
            std::vector<Request> Requests;
            // Engine time scale after the given frame (0 is right after the requests made before
            // the first step).
            std::map<int, float> Expected;
        };
        // Each request lists scale, delay and duration. In the first case a delay of 8 frames and
        // a duration of 16 make the layer live after frames 8 to 23, and frame 24 is back at 1. A
        // lone layer at 2 gives 2, so the normal scale of 1 does not take part in the minimum. A
        // replaced pending request must not return: the one made at frame 4 ends at 12, and frame
        // 16 still reads 1.
        const std::vector<Case> cases = {
            {"one layer with a delay",
             {{0, 999, {0.25f, 8 * F, 16 * F}}},
             {{0, 1.0f}, {7, 1.0f}, {8, 0.25f}, {23, 0.25f}, {24, 1.0f}}},
            {"the lowest of two live layers",
             {{0, 1, {0.5f, 0.0f, 32 * F}}, {0, 2, {0.25f, 8 * F, 8 * F}}},
             {{0, 0.5f}, {7, 0.5f}, {8, 0.25f}, {15, 0.25f}, {16, 0.5f}, {31, 0.5f}, {32, 1.0f}}},
            {"a faster layer counts too",
             {{0, 1, {2.0f, 0.0f, 8 * F}}},
             {{0, 2.0f}, {8, 1.0f}}},
            {"a new request replaces the layer's live one",
             {{0, 999, {0.05f, 0.0f, 32 * F}}, {8, 999, {0.5f, 0.0f, 8 * F}}},
             {{0, 0.05f}, {7, 0.05f}, {8, 0.5f}, {15, 0.5f}, {16, 1.0f}}},
            {"a new request replaces the layer's pending one",
             {{0, 999, {0.05f, 8 * F, 8 * F}}, {4, 999, {0.5f, 0.0f, 8 * F}}},
             {{4, 0.5f}, {8, 0.5f}, {12, 1.0f}, {16, 1.0f}}},
            {"a stopped game gets its time back",
             {{0, 3, {0.0f, 0.0f, 16 * F}}},
             {{0, 0.0f}, {15, 0.0f}, {16, 1.0f}}},
            {"no duration never goes live",
             {{0, 3, {0.25f, 0.0f, 0.0f}}, {0, 4, {0.25f, 0.0f, -1.0f}}},
             {{0, 1.0f}, {1, 1.0f}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // A manager of its own for each case, on fresh clocks.
            Engine::Object::Destroy(&TimeManager::Instance().GetGameObject());
            // The step lets the destruction take effect before the clocks are reset. The first
            // request of the case then makes a new manager through Instance().
            Step();
            Engine::Time::Reset();
            // The map is sorted by frame, so its last key is the last frame that has to be
            // simulated.
            const int last = c.Expected.rbegin()->first;
            for (int frame = 0; frame <= last; ++frame)
            {
                // Step, then request, then compare: a request made at frame 8 is already part of
                // the scale expected for frame 8.
                if (frame > 0) Step();
                for (const Request& request : c.Requests)
                    if (request.Frame == frame) TimeManager::Instance().SetTimeScale(request.Value, request.Layer);
                if (auto expected = c.Expected.find(frame); expected != c.Expected.end())
                {
                    EXPECT_EQ(Engine::Time::TimeScale(), expected->second) << "after frame " << frame;
                }
            }
        }
    }

    TEST_F(TimeManagerTest, LayersReportWhetherTheyArePendingOrLive)
    {
        TimeManager& manager = TimeManager::Instance();
        // While the delay runs, the layer exists but has no live scale and leaves the current
        // scale at 1. Four steps make it live, and four more end it and remove the layer.
        manager.SetTimeScale({0.25f, 4 * F, 4 * F}, 7);
        EXPECT_TRUE(manager.HasLayer(7));
        EXPECT_FALSE(manager.LiveScale(7).has_value());
        EXPECT_EQ(manager.CurrentScale(), 1.0f);
        Step(4);
        EXPECT_EQ(manager.LiveScale(7), 0.25f);
        EXPECT_EQ(manager.CurrentScale(), 0.25f);
        Step(4);
        EXPECT_FALSE(manager.HasLayer(7));
        EXPECT_FALSE(manager.HasLayer(8));

        // The scene records hold one line for each change of scale, 0.25 on going live and 1 on
        // ending. The pending request leaves none.
        std::vector<std::string> lines;
        for (const Engine::SceneRecord& record : m_Scene.Records())
            if (record.Category == "TimeScale") lines.push_back(record.Text);
        EXPECT_EQ(lines, (std::vector<std::string>{"0.25", "1"}));
    }

    TEST_F(TimeManagerTest, AScaleThatIsNotAFiniteNonNegativeNumberIsRefused)
    {
        TimeManager& manager = TimeManager::Instance();
        // The layer is live at 0.5 before the bad requests arrive on the same layer, so a request
        // that was stored before being checked would show.
        manager.SetTimeScale({0.5f, 0.0f, 16 * F}, 1);
        for (float scale : {-0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        {
            SCOPED_TRACE(scale);
            EXPECT_THROW(manager.SetTimeScale({scale, 0.0f, 16 * F}, 1), Engine::ArgumentOutOfRange);
            EXPECT_EQ(manager.LiveScale(1), 0.5f) << "the layer keeps what it had";
            EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
        }
    }

    TEST_F(TimeManagerTest, DestroyingTheManagerGivesTheScaleBack)
    {
        TimeManager& manager = TimeManager::Instance();
        // A duration of 64 frames is far longer than the two steps taken here, so the return to 1
        // can only come from the destruction.
        manager.SetTimeScale({0.25f, 0.0f, 64 * F}, 1);
        Step();
        EXPECT_EQ(Engine::Time::TimeScale(), 0.25f);
        Engine::Object::Destroy(&manager.GetGameObject());
        Step();
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_NE(&TimeManager::Instance(), &manager) << "a new one is made on the next use";
    }
}
