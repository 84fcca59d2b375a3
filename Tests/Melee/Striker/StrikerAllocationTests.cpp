#include "Tests/AllocationCounter.h"
#include "Tests/Melee/Striker/StrikerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        class StrikerAllocationTest : public MeleeTest
        {
        };

        // The striker refills one list of its own each frame: once it has held a frame's objects, a
        // sweep allocates nothing, and what an earlier frame found is never reported again.
        TEST_F(StrikerAllocationTest, AWarmSweepAllocatesNothingAndReportsOnlyItsOwnFrame)
        {
            PlaceTarget(scene, "Near", {1, 0, 0}, 0.25f);
            PlaceTarget(scene, "Far", {4, 0, 0}, 0.25f);
            Engine::GameObject& section = Place(scene, "Blade", {4, 0, 0});
            Striker* striker = nullptr;
            AddStriker<StrikerSphere>(section, striker).SetRadius(0.5f);
            Step();
            striker->OnBegin(nullptr, nullptr);
            EXPECT_EQ(Names(striker->OnUpdate(1)), std::vector<std::string>{"Far"});
            section.GetTransform().SetLocalPosition({1, 0, 0});
            Step();
            EXPECT_EQ(Names(striker->OnUpdate(1)), (std::vector<std::string>{"Far", "Near"}));

            Step();
            const long before = ::Testing::g_Allocations;
            const std::vector<StrikeOutput>& outputs = striker->OnUpdate(1);
            EXPECT_EQ(::Testing::g_Allocations - before, 0);
            EXPECT_EQ(Names(outputs), std::vector<std::string>{"Near"});
        }
    }
}
