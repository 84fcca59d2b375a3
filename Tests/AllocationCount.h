#pragma once

namespace Testing
{
    // The heap allocations made so far by a test program that counts them (one of its sources
    // includes Tests/AllocationCounter.h).
    inline long g_Allocations = 0;
}
